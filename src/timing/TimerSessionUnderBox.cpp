#include "platform/CarrierSource.h"
#include "platform/Clock.h"
#include "records/Errors.h"
#include "records/RecordList.h"
#include "tariff/TariffEngine.h"
#include "timing/TimerSession.h"

#include <utility>

// What a tick does while an operation of the session waits in a dialog: it only samples the
// carrier and the valid record, and keeps what it saw for the tick after the dialog.

// The carrier's loss seen while a dialog was open ends the session before anything else: the
// session ended then, whatever became valid since, unless the valid record changed before it.
bool TimerSession::EndedByCarrierUnderBox() {
    if (!carrierGone_ || TariffChangedFirst()) {
        return false;
    }
    EndSession();
    RestoreBarChoice();
    return true;
}

bool TimerSession::Before(const CarrierSeen& a, const CarrierSeen& b) const {
    return a.tick - state_.startTick < b.tick - state_.startTick;
}

bool TimerSession::TariffChangedFirst() const {
    return tariffChanged_ && (!carrierGone_ || Before(*tariffChanged_, *carrierGone_));
}

// Another record of the session's id valid now, or none, ends the part at this tick, as a tick
// without a box would have ended it. Asked quietly: the box open may be this very question's
// warning. While the service dialog moves the lines, the next tick without a box follows them.
void TimerSession::SampleTariffWhileBusy() {
    if (!state_.running || tariffChanged_ || carrierGone_ || tariffGone_ || !SelectionValid() ||
        serviceDefs_.View(state_.selectedIndex) != sessionTariff_) {
        return;
    }
    try {
        if (tariff_.ValidServiceIndex(SelectedId(), QString()) != state_.selectedIndex) {
            tariffChanged_ = SeenNow();
        }
    } catch (const BrevolantError&) {
        // The tick without a box tells it.
    }
}

void TimerSession::SampleCarrierWhileBusy() {
    SampleTariffWhileBusy();
    // Read at every tick of a session, so that a counter begun anew under the box is seen.
    if (state_.running || !seenSessions_.empty()) {
        ReadVolume();
    }
    const bool present = seams_.carrier.CarrierPresent();
    if (!seenSessions_.empty()) {
        SeenSession& last = seenSessions_.back();
        if (!last.gone && !present) {
            last.gone = SeenNow();
            WriteJournal();
            return;
        }
        if (last.gone && present) {
            KeepSeenSession();
            return;
        }
    } else if (state_.running && state_.byCarrier && !carrierGone_) {
        if (!present) {
            carrierGone_ = SeenNow();
            WriteJournal();
            return;
        }
    } else if (present && (!state_.running || carrierGone_)) {
        KeepSeenSession();
        return;
    }
    KeepJournal();
}

// Its tariff is looked up quietly, as the change of the valid record is, for the id of the
// connection that carries where it has one of its own.
void TimerSession::KeepSeenSession() {
    if (!state_.running) {
        TakeChosenCounters();
    }
    SeenSession seen{SeenNow(), std::nullopt, QString(), seams_.carrier.CarrierConnection()};
    try {
        const QString id =
            seen.connection.serviceId.isEmpty() ? SelectedId() : seen.connection.serviceId;
        const int index = tariff_.ValidServiceIndex(id, QString());
        if (index >= 0) {
            seen.tariff = serviceDefs_.Get(index);
        }
    } catch (const BrevolantError&) {
        // The tick without a box tells it when the session begins.
    }
    seenSessions_.push_back(std::move(seen));
    WriteJournal();
}

void TimerSession::BeginSeenSession() {
    const SeenSession seen = std::move(seenSessions_.front());
    seenSessions_.pop_front();
    state_.byCarrier = true;
    if (!SelectCarrierServiceId(seen.connection)) {
        WriteJournal();
        return;
    }
    BeginSession(seen.came, seen.gone);
    // No record valid when it began: it is not timed, and the journal no longer holds it.
    if (!state_.running) {
        WriteJournal();
    }
}

TimerSession::CarrierSeen TimerSession::SeenNow() {
    return CarrierSeen{seams_.clock.TickCount(), seams_.clock.Now(), ReadVolume()};
}

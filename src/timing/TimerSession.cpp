#include "timing/TimerSession.h"

#include "log/LogStore.h"
#include "platform/CarrierSource.h"
#include "platform/Clock.h"
#include "platform/UserPrompts.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "tariff/TariffReal.h"
#include "tariff/TextConversions.h"
#include "timing/AdditionalDataPrompt.h"
#include "timing/GuardedCall.h"
#include "timing/Launcher.h"
#include "timing/SessionJournal.h"
#include "timing/SessionRecords.h"
#include "timing/TimerView.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// The total is the third of the three money texts of a cost text.
constexpr int CostTextTotal = LogField::TotalAmount - LogField::TelecomAmount;

const QString SplitRecordText = QStringLiteral("Split Record");

} // namespace

TimerSession::TimerSession(const RecordList& serviceDefs, TariffEngine& tariff, LogStore& log,
                           Launcher& launcher, const SessionSeams& seams)
    : serviceDefs_(serviceDefs)
    , tariff_(tariff)
    , log_(log)
    , launcher_(launcher)
    , seams_(seams)
    , keeping_(seams.journal, seams.prompts) {
}

bool TimerSession::SelectionValid() const {
    return tariffGone_ ||
           (state_.selectedIndex >= 0 && state_.selectedIndex < serviceDefs_.Count());
}

QString TimerSession::SelectedId() const {
    return SelectionValid() ? TabField(SessionTariff(), ServiceField::Id) : QString();
}

QString TimerSession::SessionTariff() const {
    return tariffGone_ ? sessionTariff_ : serviceDefs_.Get(state_.selectedIndex);
}

void TimerSession::FollowSessionTariff() {
    const RecordList& lines = serviceDefs_;
    const int index = state_.selectedIndex;
    if (tariffGone_ ||
        (index >= 0 && index < lines.Count() && lines.View(index) == sessionTariff_)) {
        return;
    }
    int found = lines.IndexOf(sessionTariff_);
    if (found < 0) {
        const QString name = FirstField(sessionTariff_);
        for (int at = 0; at < lines.Count() && found < 0; ++at) {
            if (FirstField(lines.View(at)) == name) {
                found = at;
            }
        }
    }
    if (found < 0) {
        tariffGone_ = true;
        return;
    }
    state_.selectedIndex = found;
    sessionTariff_ = lines.Get(found);
}

QString TimerSession::StartMoment() const {
    return state_.startDateText + u' ' + state_.startTimeText;
}

void TimerSession::ClearInfo() {
    seams_.view.SetTimeInfo(QString());
    seams_.view.SetCostInfo(QString());
}

void TimerSession::StartSession() {
    const Busy busy(busy_);
    // A carrier session seen while a dialog was open comes first: it began before this Start.
    if (!seenSessions_.empty()) {
        BeginSeenSession();
        return;
    }
    TakeChosenCounters();
    BeginSession();
}

void TimerSession::CloseSession() {
    const Busy busy(busy_);
    if (state_.running) {
        EndSession();
    }
}

bool TimerSession::ConfirmCloseWhileRunning() {
    const Busy busy(busy_);
    if (!state_.running) {
        return true;
    }
    const bool close = seams_.prompts.Confirm(QStringLiteral("Timer is Running - Close Anyway?"));
    // The program may have been ended from outside while the question was open, which has
    // logged the session already. A carrier lost meanwhile has ended it, whatever the answer.
    if (state_.running && (close || carrierGone_)) {
        // A change of the valid record seen before the end splits the session there first.
        if (TariffChangedFirst()) {
            SplitSession();
        }
        if (state_.running) {
            EndSession();
        }
    }
    return close;
}

void TimerSession::CloseSessionUnattended() {
    const Busy busy(busy_);
    if (state_.running) {
        EndSession(DataQuestion::Skip);
    }
    while (!seenSessions_.empty()) {
        BeginSeenSession();
        if (state_.running) {
            EndSession(DataQuestion::Skip);
        }
    }
}

void TimerSession::ServiceNameChange(const QString& id) {
    const Busy busy(busy_);
    barChoice_.reset();
    Select(tariff_.FindValidService(id, QString()));
}

void TimerSession::Select(int serviceIndex) {
    state_.selectedIndex = serviceIndex;
    tariffGone_ = false;
    // A selection during a session times the rest of it under the newly selected tariff.
    if (state_.running && SelectionValid()) {
        sessionTariff_ = serviceDefs_.Get(serviceIndex);
    }
}

void TimerSession::HandOff(qint32 selectedItem) {
    launcher_.StopWatching();
    // The message arrives from the event loop, also while a close waits in its dialog with
    // the session's index still to be recorded: the next tick selects then.
    if (busy_ > 0) {
        pendingHandOff_ = selectedItem;
        return;
    }
    const Busy busy(busy_);
    SelectHandedOff(selectedItem);
}

void TimerSession::SelectHandedOff(qint32 selectedItem) {
    if (state_.running) {
        return;
    }
    const int item = static_cast<qint16>(selectedItem & 0xFFFF);
    const bool listed = item >= 0 && item < serviceIds_.size();
    seams_.view.SelectServiceId(listed ? item : -1);
    Select(tariff_.FindValidService(listed ? serviceIds_.at(item) : QString(), QString()));
    ClearInfo();
}

void TimerSession::FillServiceIds() {
    // The list shows the id that Start times. LastServiceIndex is not it: every recost of the
    // log moves that to the tariff of the last record costed.
    const bool selectionValid = SelectionValid();
    const QString selectedId = SelectedId();
    QStringList ids;
    // Looked up by hash: the bar fills the list before it shows, from however many tariffs.
    QSet<QString> listed;
    int selected = -1;
    for (const LineView line : serviceDefs_.Lines()) {
        const QString id = TabField(line, ServiceField::Id);
        if (listed.contains(id)) {
            continue;
        }
        listed.insert(id);
        ids.append(id);
        if (selectionValid && id == selectedId) {
            selected = static_cast<int>(ids.size()) - 1;
        }
    }
    serviceIds_ = ids;
    seams_.view.SetServiceIds(ids, selected);
}

void TimerSession::Tick() {
    if (busy_ > 0) {
        SampleCarrierWhileBusy();
        return;
    }
    const Busy busy(busy_);
    GuardedCall(seams_.prompts, [this] {
        if (const std::optional<qint32> item = std::exchange(pendingHandOff_, std::nullopt)) {
            SelectHandedOff(*item);
        }
        if (!state_.running && !seenSessions_.empty()) {
            BeginSeenSession();
        }
        if (state_.running) {
            TickWhileRunning();
        } else {
            TickWhileIdle();
        }
    });
}

void TimerSession::TickWhileRunning() {
    if (EndedByCarrierUnderBox()) {
        return;
    }
    FollowSessionTariff();
    const CarrierSeen now = SeenNow();
    const int valid = tariff_.FindValidService(SelectedId(), QString());
    // Seen at this tick, before the warning that none is valid; a change seen under an earlier
    // box stays where it was seen.
    if (!tariff_.ServiceFound() || valid != state_.selectedIndex) {
        if (!tariffChanged_ || !Before(*tariffChanged_, now)) {
            tariffChanged_ = now;
        }
    }
    if (EndedByCarrierUnderBox()) {
        return;
    }
    if (tariffChanged_ || tariffGone_ || !SelectionValid()) {
        SplitSession();
        if (!state_.running || EndedByCarrierUnderBox()) {
            return;
        }
    }
    ShowProgress();
    if (state_.byCarrier && !seams_.carrier.CarrierPresent()) {
        state_.byCarrier = false;
        state_.carrierLost = true;
        EndSession();
        RestoreBarChoice();
        return;
    }
    KeepJournal();
}

void TimerSession::TickWhileIdle() {
    if (seams_.carrier.CarrierPresent()) {
        // Set before the start, so that the journal written there names the session automatic.
        state_.byCarrier = true;
        if (SelectCarrierServiceId(seams_.carrier.CarrierConnection())) {
            TakeChosenCounters();
            BeginSession();
        }
    }
    launcher_.WatchLaunched(seams_.view);
}

// The first part is logged as "Split Record" under the record timed so far; the second starts
// now under the record valid now, as automatic as the first was.
//
// A change seen while a box was open splits the session where it was seen: the first part ends
// there and the second begins there, and a carrier loss seen after it belongs to the second.
void TimerSession::SplitSession() {
    const std::optional<CarrierSeen> seen = std::exchange(tariffChanged_, std::nullopt);
    const std::optional<CarrierSeen> gone =
        seen ? std::exchange(carrierGone_, std::nullopt) : std::nullopt;
    state_.extraOverride = SplitRecordText;
    const CarrierSeen at = seen.value_or(SeenNow());
    try {
        EndSession(DataQuestion::Ask, at);
    } catch (...) {
        state_.extraOverride.clear();
        throw;
    }
    state_.extraOverride.clear();
    BeginSession(seen, gone);
    // The second part counts on from the bytes where the first one stopped.
    startVolume_ = at.volume;
}

void TimerSession::ShowProgress() {
    const qint64 shownMs = TariffEngine::NegotiationDelayOf(SessionTariff(), state_.byCarrier) +
                           static_cast<quint32>(seams_.clock.TickCount() - state_.startTick);
    const QString timeText = MillisecondsToDuration(shownMs);
    seams_.view.SetTimeInfo(timeText);
    const QString costs = tariff_.RecordCostsOf(SessionTariff(), timeText, StartMoment());
    const QString total = TabField(costs, CostTextTotal);
    seams_.view.SetCostInfo(DateFormat::Current().currencySymbol + total);
    if (const std::optional<SessionVolume> volume =
            VolumeBetween(startVolume_, {meter_.Received(), meter_.Sent()})) {
        seams_.view.SessionVolumeChanged(*volume);
    }
    seams_.view.SessionCostChanged(RoundToHundredths(DecimalValue(total) * 100), shownMs / 1000);
}

void TimerSession::BeginSession(const std::optional<CarrierSeen>& began,
                                const std::optional<CarrierSeen>& gone) {
    if (state_.running) {
        return;
    }
    carrierGone_.reset();
    const CarrierSeen start = began.value_or(SeenNow());
    Select(tariff_.FindValidService(SelectedId(), QString()));
    if (!tariff_.ServiceFound()) {
        return;
    }
    state_.running = true;
    carrierGone_ = gone;
    sessionTariff_ = serviceDefs_.Get(state_.selectedIndex);
    state_.startDateText = SessionDateText(start.moment);
    state_.startTimeText = ClockText(start.moment.time());
    state_.startTick = start.tick;
    startMoment_ = start.moment;
    startVolume_ = start.volume;
    // Journaled first: nothing that the refresh of the other windows may show delays it.
    WriteJournal();
    ClearInfo();
    seams_.view.SetStartEnabled(false);
    seams_.view.SetStopEnabled(true);
    seams_.view.UpdateCommandStates();
}

void TimerSession::EndSession(DataQuestion question, const std::optional<CarrierSeen>& stop) {
    try {
        RecordSession(question, stop);
    } catch (...) {
        // The session has ended even though its record could not be made: the buttons and the
        // carrier flag must say so, or the next close would count a delay it never had. The
        // journal keeps it until a save of the log holds it, so that the next start still logs
        // it when nothing has saved it by then.
        seams_.view.SetStartEnabled(true);
        FinishClose();
        WriteJournal();
        throw;
    }
    WriteJournal();
    FinishClose();
}

void TimerSession::RecordSession(DataQuestion question, const std::optional<CarrierSeen>& stopAt) {
    FollowSessionTariff();
    // The session's own tariff, even when it has just left ServiceDefs.
    const QString record = sessionTariff_;
    state_.running = false;
    CarrierSeen stop = stopAt ? *stopAt : SeenNow();
    // The carrier's loss seen while a dialog was open ended the session then.
    if (const std::optional<CarrierSeen> gone = std::exchange(carrierGone_, std::nullopt)) {
        stop = *gone;
        state_.byCarrier = false;
        state_.carrierLost = true;
    }
    const quint32 stopTick = stop.tick;
    const std::optional<SessionVolume> volume = VolumeBetween(startVolume_, stop.volume);
    seams_.view.SetStopEnabled(false);
    const quint32 timedMs = stopTick - state_.startTick;
    state_.elapsedMs = timedMs + TariffEngine::NegotiationDelayOf(record, state_.carrierLost);
    // Taken from the state before any box: the end of the program from outside, while the box
    // waits, logs the sessions seen meanwhile through the same state.
    const QString dateText = state_.startDateText;
    const QString timeText = state_.startTimeText;
    const QString duration = MillisecondsToDuration(state_.elapsedMs);
    const bool loggable = timedMs > RecordThresholdMs;
    if (loggable) {
        // The journal counts the delay of a session that the carrier started.
        keeping_.Ended(
            EntryOf(dateText, timeText, startMoment_, state_.carrierLost, timedMs, record, volume));
    }

    QString data = state_.extraOverride;
    if (data.isEmpty() && question == DataQuestion::Ask &&
        TabField(record, ServiceField::MoreData) == QStringLiteral("1")) {
        // The session as it is logged, while its box waits.
        WriteJournal();
        data = seams_.extraData.AskAdditionalData();
    }
    seams_.view.SetStartEnabled(true);

    const QString moment = dateText + u' ' + timeText;
    const QString line = LogRecordLine({.date = dateText,
                                        .time = timeText,
                                        .serviceName = TabField(record, ServiceField::ServiceName),
                                        .duration = duration,
                                        .costs = tariff_.RecordCostsOf(record, duration, moment),
                                        .data = AsField(data),
                                        .id = TabField(record, ServiceField::Id)});
    if (loggable) {
        const int position = log_.InsertLogRecord(LogStore::NoReplacement, line);
        if (volume) {
            log_.AddVolume(position, *volume);
        }
        log_.RecostChanges();
        log_.SaveLog();
        keeping_.Saved(log_.Lines());
        seams_.view.SessionLogged(log_.Lines().Get(position));
    }
}

void TimerSession::FinishClose() {
    tariffChanged_.reset();
    seams_.view.UpdateCommandStates();
    state_.carrierLost = false;
}

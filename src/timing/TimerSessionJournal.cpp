#include "log/LogStore.h"
#include "platform/Clock.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"
#include "timing/SessionRecords.h"
#include "timing/TimerSession.h"

// How the session keeps its journal: what it holds of the sessions being timed, and when it is
// written again.

void TimerSession::KeepJournal() {
    if (!keeping_.Keeps()) {
        return;
    }
    const quint32 now = seams_.clock.TickCount();
    std::vector<quint32> timing;
    if (state_.running && !carrierGone_) {
        timing.push_back(now - state_.startTick);
    }
    if (!seenSessions_.empty() && !seenSessions_.back().gone) {
        timing.push_back(now - seenSessions_.back().came.tick);
    }
    if (keeping_.Due(timing, now)) {
        WriteJournal();
    }
}

void TimerSession::WriteJournal() {
    if (keeping_.Keeps()) {
        keeping_.Write(LiveEntries(), seams_.clock.TickCount());
    }
}

std::vector<JournalEntry> TimerSession::LiveEntries() const {
    const quint32 now = seams_.clock.TickCount();
    std::vector<JournalEntry> entries;
    // The counters as the last tick read them.
    const SessionVolume counted{meter_.Received(), meter_.Sent()};
    if (state_.running) {
        const quint32 stop = carrierGone_ ? carrierGone_->tick : now;
        entries.push_back(
            EntryOf(state_.startDateText, state_.startTimeText, startMoment_, state_.byCarrier,
                    stop - state_.startTick, sessionTariff_,
                    VolumeBetween(startVolume_, carrierGone_ ? carrierGone_->volume : counted)));
    }
    for (const SeenSession& seen : seenSessions_) {
        if (!seen.tariff.isEmpty()) {
            const quint32 stop = seen.gone ? seen.gone->tick : now;
            entries.push_back(
                EntryOf(SessionDateText(seen.came.moment), ClockText(seen.came.moment.time()),
                        seen.came.moment, true, stop - seen.came.tick, seen.tariff,
                        VolumeBetween(seen.came.volume, seen.gone ? seen.gone->volume : counted)));
        }
    }
    return entries;
}

// The records of its start and id are counted at every write: a selection during the session
// changes the id it is logged under.
JournalEntry TimerSession::EntryOf(const QString& dateText, const QString& timeText,
                                   const QDateTime& started, bool byCarrier, quint32 timedMs,
                                   const QString& tariff,
                                   const std::optional<SessionVolume>& volume) const {
    return JournalEntry{
        dateText,
        timeText,
        started,
        seams_.clock.Now(),
        byCarrier,
        timedMs,
        tariff,
        RecordsStartedAt(log_.Lines(), dateText, timeText, TabField(tariff, ServiceField::Id)),
        volume};
}

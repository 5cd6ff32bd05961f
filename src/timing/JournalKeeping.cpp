/*
 * Keeps the journal of sessions that the log does not hold yet. Ended sessions wait in ended_
 * until Saved finds their records, and Write puts them ahead of the live ones.
 */
#include "timing/JournalKeeping.h"

#include "platform/UserPrompts.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "timing/SessionRecords.h"
#include "timing/SessionState.h"

#include <algorithm>
#include <utility>

namespace {

// A crash loses at most this much of a session's timing that is long enough to be logged.
constexpr quint32 JournalIntervalMs = 30000;

} // namespace

void JournalKeeping::Ended(const JournalEntry& entry) {
    if (Keeps()) {
        ended_.push_back(entry);
    }
}

void JournalKeeping::Saved(const RecordList& log) {
    // With earlierRecords at 1, an entry goes once the log holds 2 records of the same start and
    // tariff id.
    std::erase_if(ended_, [&log](const JournalEntry& entry) {
        return RecordsStartedAt(log, entry.startDateText, entry.startTimeText,
                                TabField(entry.tariff, ServiceField::Id)) > entry.earlierRecords;
    });
}

bool JournalKeeping::Due(const std::vector<quint32>& timedLengths, quint32 tick) const {
    // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFF00 to 0x100 is 512.
    const quint32 sinceWrite = tick - writtenAt_;
    return std::ranges::any_of(timedLengths, [sinceWrite](quint32 timed) {
        // True for a session that passed the threshold since the last write; the min keeps the
        // subtraction from going below 0.
        const bool nowLoggable =
            timed > RecordThresholdMs && timed - std::min(timed, sinceWrite) <= RecordThresholdMs;
        return nowLoggable || sinceWrite >= JournalIntervalMs;
    });
}

void JournalKeeping::Write(const std::vector<JournalEntry>& live, quint32 tick) {
    if (!Keeps()) {
        return;
    }
    // Set before writing, so a failed write also waits for the next due time.
    writtenAt_ = tick;
    std::vector<JournalEntry> entries = ended_;
    entries.insert(entries.end(), live.begin(), live.end());
    try {
        journal_->Write(entries);
    } catch (const FileError& error) {
        if (!std::exchange(problemTold_, true)) {
            prompts_.Warning(error.Message());
        }
    }
}

#pragma once

#include "timing/SessionJournal.h"

#include <QtGlobal>
#include <vector>

class RecordList;
class UserPrompts;

// Keeps the journal holding every session that is not yet safely in the log: the sessions still
// being timed, which the session gives at each write, and the ended ones whose records have not
// been saved yet (a close that waits in its box, a save that failed), which it keeps here until
// a save of the log holds them. With no journal nothing is kept.
//
// A journal that cannot be written is told once through the prompts' Warning: telling it at
// every write would stop the tick at a message box every half minute.
class JournalKeeping {
public:
    JournalKeeping(SessionJournal* journal, UserPrompts& prompts)
        : journal_(journal)
        , prompts_(prompts) {}

    bool Keeps() const { return journal_ != nullptr; }
    // A session that has ended, with the length that it is logged with.
    void Ended(const JournalEntry& entry);
    // After a save of the log: drops the ended sessions whose records the log now holds.
    void Saved(const RecordList& log);
    // Whether the sessions still being timed, of these timed lengths, have reached the next point
    // that keeps them: one of them has become long enough to be logged since the last write, or
    // 30 s of timing have passed since it.
    bool Due(const std::vector<quint32>& timedLengths, quint32 tick) const;
    // The journal replaced with the ended sessions and the live ones; removed when there are none.
    void Write(const std::vector<JournalEntry>& live, quint32 tick);

private:
    SessionJournal* journal_;
    UserPrompts& prompts_;
    std::vector<JournalEntry> ended_;
    quint32 writtenAt_ = 0; // the tick of the last write
    bool problemTold_ = false;
};

#pragma once

#include "log/VolumeLine.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

// What the journal knows of a running session: enough to log it after a crash or a power cut,
// up to the moment it was last written.
struct JournalEntry {
    QString startDateText;
    QString startTimeText;
    QDateTime started;  // the wall clock at the start
    QDateTime lastSeen; // the wall clock when the entry was written
    bool byCarrier = false;
    // The timed length when the entry was written, from the tick; no negotiation delay.
    qint64 elapsedMs = 0;
    QString tariff; // the ServiceDefs line the session is timed with
    // The records of the same start (Date and Time) and id that the log held when the session
    // began: one more in the log means that the session is in it.
    int earlierRecords = 0;
    // The bytes the session moved until the entry was written, where its interface is counted.
    std::optional<SessionVolume> volume = std::nullopt;

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The journal of the sessions that are not yet safely in the log: a small record file of two
// lines for each, the session's fields and the tariff line, replaced atomically at each write
// and removed when every one of them has been logged. A journal that is still there at start-up
// belongs to a run that never ended.
class SessionJournal {
public:
    explicit SessionJournal(QString path)
        : path_(std::move(path)) {}

    const QString& Path() const { return path_; }

    // Replaces the journal with the entries, or removes it when there are none. Throws
    // FileError "Cannot create file %s" and leaves the journal as it was.
    void Write(const std::vector<JournalEntry>& entries) const;
    // Nothing when there is no journal.
    void Remove() const;
    // The entries of the journal; none when there is no journal. Throws FileError "Cannot open
    // file %s" and ConversionError "'%s' is not a valid session journal".
    std::vector<JournalEntry> Read() const;
    // Moves a journal that cannot be used out of the way of the next session's, to its path
    // with ".bad" added (replacing an older one), and returns where it now is.
    QString SetAside() const;

private:
    QString path_;
};

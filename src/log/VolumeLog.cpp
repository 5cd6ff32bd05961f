/*
 * Keeps the volume lines in memory together with an index by key hash, a running sum and a flag
 * for start order, all of which must change along with the lines. Add, Moved and Removed apply a
 * change at once and also queue it, so that Save can make it again on lines another program has
 * written meanwhile. Place and Take do the actual work by shifting texts between the rows of one
 * key, so rows keep their numbers until emptied lines are dropped. Any step that renumbers or
 * replaces the lines is followed by Reindex.
 */
#include "log/VolumeLog.h"

#include "platform/FileLock.h"
#include "platform/FileStamp.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

#include <QHashFunctions>
#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Unique across every volume log, so that one read on another thread and taken by the store
// never shows the number of a reading the store's own had.
quint64 NewReading() {
    // The first number given is 1, so 0 remains the mark of a log that was never read or cleared.
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

void VolumeLog::SetFileName(const QString& path) {
    fileName_ = path;
    lines_.MarkFile(path);
}

void VolumeLog::Load() {
    // Taken before the file is tried, so that a failed load, which empties the volumes, also shows
    // as a new reading.
    readings_ = NewReading();
    unsaved_.clear();
    rewrite_ = false;
    if (!FileStamp::Of(fileName_).exists) {
        lines_.Clear();
        lines_.MarkFile(fileName_);
        Reindex();
        return;
    }
    try {
        lines_.LoadLines(fileName_);
    } catch (const FileError&) {
        lines_.Clear();
        // The index and the sum must match the emptied lines before the exception leaves.
        Reindex();
        throw;
    }
    Reindex();
}

void VolumeLog::ExpectRead() {
    rewrite_ = false;
    unsaved_.clear();
    lines_.MarkUnread(fileName_);
}

void VolumeLog::Save() {
    // A replacement goes ahead even with no change queued, and does not merge with what the file
    // holds.
    if (rewrite_) {
        WriteAll();
        return;
    }
    if (unsaved_.empty()) {
        return;
    }
    // Without this the lines emptied by Take would be written as blank lines.
    DropRemovedLines();
    lines_.SaveLines(fileName_, [this](RecordList&) {
        readings_ = NewReading();
        // The lines were just read anew, so the old row numbers mean nothing; Apply finds its rows
        // through the index and needs it rebuilt first.
        Reindex();
        const std::vector<Change> changes = unsaved_;
        for (const Change& change : changes) {
            Apply(change);
        }
        // Removals made again on the new lines have emptied rows once more.
        DropRemovedLines();
    });
    // Not reached when the save throws, which is what keeps the changes for the next try.
    unsaved_.clear();
}

// A log with no volumes makes no file.
void VolumeLog::WriteAll() {
    DropRemovedLines();
    // An existing file is written even when no lines are left, as its old volumes would otherwise
    // come back at the next load.
    if (lines_.Count() > 0 || FileStamp::Of(fileName_).exists) {
        const FileLock lock(fileName_);
        if (!lock.Held()) {
            throw FileError(QStringLiteral("Cannot create file ") + fileName_);
        }
        lines_.SaveLines(fileName_);
        lines_.MarkFile(fileName_);
    }
    rewrite_ = false;
    unsaved_.clear();
}

void VolumeLog::Clear() {
    readings_ = NewReading();
    lines_.Clear();
    unsaved_.clear();
    rewrite_ = true;
    Reindex();
}

void VolumeLog::Reload() {
    // Loading would discard the queued changes, so they go through Save, which makes them again on
    // the file's new lines.
    if (HasUnsavedChanges()) {
        Save();
        return;
    }
    Load();
}

std::optional<SessionVolume> VolumeLog::OfRecord(const RecordList& log, int row) const {
    // Spares the walk back through the log that finding the occurrence takes.
    if (rows_.isEmpty()) {
        return std::nullopt;
    }
    return OfFields(KeyFieldsOfRecord(log.View(row)), KeyOccurrenceAt(log, row));
}

std::optional<SessionVolume> VolumeLog::OfFields(const VolumeKeyFields& key, int occurrence) const {
    const auto found = rows_.constFind(VolumeKeyHash(key));
    if (found == rows_.cend() || occurrence < 0) {
        return std::nullopt;
    }
    int seen = 0;
    for (const int row : *found) {
        const LineView line = lines_.View(row);
        // The occurrence is counted up only after the key has matched, so lines of another key
        // with the same hash do not shift it.
        if (KeyFieldsOfLine(line) == key && seen++ == occurrence) {
            return ReadVolumeLine(line);
        }
    }
    return std::nullopt;
}

void VolumeLog::Add(QStringView key, int occurrence, const SessionVolume& volume) {
    Change change{Change::Kind::Add, key.toString(), occurrence, {}, 0, volume};
    Apply(change);
    unsaved_.push_back(std::move(change));
}

void VolumeLog::Moved(QStringView oldKey, int oldOccurrence, QStringView newKey,
                      int newOccurrence) {
    // A record without a line moves nothing, unless it comes before lines of its new key.
    if ((oldKey == newKey && oldOccurrence == newOccurrence) ||
        (oldOccurrence >= static_cast<int>(RowsOf(oldKey).size()) &&
         newOccurrence >= static_cast<int>(RowsOf(newKey).size()))) {
        return;
    }
    Change change{Change::Kind::Move, oldKey.toString(), oldOccurrence,
                  newKey.toString(),  newOccurrence,     {}};
    Apply(change);
    unsaved_.push_back(std::move(change));
}

void VolumeLog::Removed(QStringView key, int occurrence) {
    // Leaving here queues nothing, so deleting a record without a volume causes no write.
    if (occurrence >= static_cast<int>(RowsOf(key).size())) {
        return;
    }
    Change change{Change::Kind::Remove, key.toString(), occurrence, {}, 0, {}};
    Apply(change);
    unsaved_.push_back(std::move(change));
}

// Serves both the first making of a change and its repetition in Save, so it must not queue
// anything itself.
void VolumeLog::Apply(const Change& change) {
    switch (change.kind) {
    case Change::Kind::Add:
        Place(change.key, change.occurrence, VolumeLineText(change.key, change.volume));
        return;
    case Change::Kind::Move:
        // The counts go along as they stand, also where they cannot be read.
        if (const std::optional<QString> text = Take(change.key, change.occurrence)) {
            // The line begins with its old key, so what follows the key's length is the tab and
            // the two count fields, copied as text. Because the line is taken out first, a move
            // within one key counts its new occurrence without it.
            Place(change.newKey, change.newOccurrence,
                  change.newKey + text->mid(change.key.size()));
        } else if (change.newOccurrence < static_cast<int>(RowsOf(change.newKey).size())) {
            // The moved record has no line but now stands before records that do; a line without
            // counts keeps those from each finding the volume of the record before.
            Place(change.newKey, change.newOccurrence, VolumeLineText(change.newKey, {}, false));
        }
        return;
    case Change::Kind::Remove:
        Take(change.key, change.occurrence);
        return;
    }
}

// The result is a copy in ascending row order, so Place and Take can change the index while they
// work through it.
std::vector<int> VolumeLog::RowsOf(QStringView key) const {
    std::vector<int> rows;
    const VolumeKeyFields fields = KeyFieldsOfLine(key);
    const auto found = rows_.constFind(VolumeKeyHash(fields));
    if (found == rows_.cend()) {
        return rows;
    }
    for (const int row : *found) {
        if (KeyFieldsOfLine(lines_.View(row)) == fields) {
            rows.push_back(row);
        }
    }
    return rows;
}

// A line is added at the end of the file, and the texts of the key's lines from the place on
// move down one, so that the file keeps the key's lines in the order of their records. Records
// of the key before it that have no line get one without counts first, so that the n-th record
// still finds the n-th line.
void VolumeLog::Place(QStringView key, int occurrence, const QString& text) {
    std::vector<int> rows = RowsOf(key);
    // With one line present and occurrence 3, two lines without counts are added for occurrences 1
    // and 2.
    while (static_cast<int>(rows.size()) < occurrence) {
        const int padding = lines_.Add(VolumeLineText(key, {}, false));
        Index(padding);
        rows.push_back(padding);
    }
    const int added = lines_.Add(text);
    // The new text enters the sum here, once; the shifting below only rearranges texts of the same
    // key and leaves sum and start order as they are.
    Index(added);
    rows.push_back(added);
    const auto place = static_cast<std::size_t>(std::max(occurrence, 0));
    // Runs from the end so that each text is copied before it is overwritten: placing n first
    // among a, b goes from a b n through a b b and a a b to n a b.
    for (std::size_t at = rows.size() - 1; at > place && at < rows.size(); --at) {
        lines_.Put(rows[at], lines_.Get(rows[at - 1]));
    }
    if (place < rows.size() - 1) {
        lines_.Put(rows[place], text);
    }
}

std::optional<QString> VolumeLog::Take(QStringView key, int occurrence) {
    const std::vector<int> rows = RowsOf(key);
    if (occurrence < 0 || occurrence >= static_cast<int>(rows.size())) {
        return std::nullopt;
    }
    const auto place = static_cast<std::size_t>(occurrence);
    QString taken = lines_.Get(rows[place]);
    // Must happen while the text is at hand; a line without counts takes nothing off, as it added
    // nothing.
    Count(ReadVolumeLine(taken), -1);
    // Taking b from a, b, c gives a c c, and the last row is then emptied. It is always the key's
    // last row that leaves the index, whichever occurrence was taken.
    for (std::size_t at = place; at + 1 < rows.size(); ++at) {
        lines_.Put(rows[at], lines_.Get(rows[at + 1]));
    }
    const int last = rows.back();
    std::vector<int>& indexed = rows_[VolumeKeyHash(KeyFieldsOfLine(key))];
    indexed.erase(std::remove(indexed.begin(), indexed.end(), last), indexed.end());
    lines_.Put(last, QString());
    emptied_ = true;
    return taken;
}

void VolumeLog::Index(int row) {
    const LineView line = lines_.View(row);
    if (line.isEmpty()) {
        return;
    }
    rows_[VolumeKeyHash(KeyFieldsOfLine(line))].push_back(row);
    Count(ReadVolumeLine(line), 1);
    const std::optional<Moment> start = ReadableRecordMoment(line);
    // Equal starts are in order. One unreadable or earlier start turns the flag off until the next
    // Reindex, since BytesSince may then no longer stop early.
    inOrder_ = inOrder_ && start && (!lastStart_ || *lastStart_ <= *start);
    if (start) {
        lastStart_ = start;
    }
}

void VolumeLog::Reindex() {
    emptied_ = false;
    rows_.clear();
    inOrder_ = true;
    lastStart_.reset();
    sum_ = {};
    counted_ = 0;
    for (int row = 0; row < lines_.Count(); ++row) {
        Index(row);
    }
}

void VolumeLog::DropRemovedLines() {
    if (emptied_) {
        // Dropping lines renumbers the rows after them, so the index is rebuilt at once.
        lines_.DropEmptyLines();
        Reindex();
    }
}

// Unsigned sums wrap, so taking away what was added leaves the sum as it was.
void VolumeLog::Count(const std::optional<SessionVolume>& volume, int sign) {
    // Skipped alike when adding and taking away, so counted_ is the number of lines whose counts
    // read and lines without counts never make HasVolumes true.
    if (!volume) {
        return;
    }
    if (sign > 0) {
        sum_.received += volume->received;
        sum_.sent += volume->sent;
    } else {
        sum_.received -= volume->received;
        sum_.sent -= volume->sent;
    }
    counted_ += sign;
}

quint64 VolumeLog::BytesSince(const Moment& start, QStringView id) const {
    quint64 bytes = 0;
    for (int row = lines_.Count() - 1; row >= 0; --row) {
        const LineView line = lines_.View(row);
        if (line.isEmpty()) {
            continue;
        }
        const std::optional<Moment> began = ReadableRecordMoment(line);
        if (!began || *began < start) {
            // In order, all lines further up began earlier too. For starts 08:00, 09:00 and 10:00
            // and a limit of 09:00, the last two are added and the walk ends at 08:00.
            if (inOrder_) {
                break;
            }
            continue;
        }
        if (id.isEmpty() || TabFieldView(line, VolumeField::Id) == id) {
            // Counts that do not read add 0 bytes.
            bytes += ReadVolumeLine(line).value_or(SessionVolume{}).Total();
        }
    }
    return bytes;
}

#pragma once

#include "log/VolumeLine.h"
#include "log/VolumeUse.h"
#include "records/RecordList.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The volume file beside the log: a line for each session whose bytes were counted, joined to
// its log record by the record's start and id (VolumeKeyOfRecord), in the order the sessions
// were logged. Records of one start and id (sessions of one minute) are joined in order: the
// n-th such record of the log to the n-th such line of the file. The log's own file is never
// touched for it, and a log without a volume file is a log whose sessions have no volumes.
//
// The log store keeps it in step with the records: a record edited to another start or id takes
// its volume along, a deleted record's volume goes with it. It is saved as the log is, under the
// file's lock, and when another program wrote the file since it was read, the file is read again
// and the changes made here are made again on it, so that the other program's sessions are
// kept. Lines that cannot be read are kept as they stand.
class VolumeLog final : public VolumeUse {
public:
    const QString& FileName() const { return fileName_; }
    // The file the next save replaces; the volumes are left as they are.
    void SetFileName(const QString& path);

    // Replaces the volumes with the file's; none when there is no file. Throws FileError
    // "Cannot open file %s" and MemoryError; the volumes are then empty, and no save replaces
    // the file until it can be read.
    void Load();
    // The file is to be read on another thread: until then a save reads it first.
    void ExpectRead();
    // Writes the file when a volume changed since the last save. Throws FileError "Cannot create
    // file %s" and keeps the changes for the next save.
    void Save();
    // The next save writes every volume in place of what the file holds, as a log saved under a
    // new name replaces the file of that name.
    void ReplaceFileAtNextSave() { rewrite_ = true; }
    // No volumes; the next save replaces the file, as the next save of a log made new does.
    void Clear();
    // The file read again after another program wrote it, keeping the changes not saved yet.
    void Reload();
    bool HasUnsavedChanges() const { return !unsaved_.empty(); }

    // The volume of the log's record at the row, looked up without a copy of its key.
    std::optional<SessionVolume> OfRecord(const RecordList& log, int row) const;
    // A record of the key placed as its occurrence-th, with the volume of its session.
    void Add(QStringView key, int occurrence, const SessionVolume& volume);
    // A record moved from one key and occurrence to another: its volume follows it.
    void Moved(QStringView oldKey, int oldOccurrence, QStringView newKey, int newOccurrence);
    void Removed(QStringView key, int occurrence);

    const RecordList& Lines() const { return lines_; }
    // The bytes of every session, kept up to date by each change so that the log's volume costs
    // no pass over the lines, and whether any session has a volume that reads.
    const SessionVolume& Sum() const { return sum_; }
    bool HasVolumes() const { return counted_ > 0; }

    quint64 VolumeRevision() const override { return lines_.Revision(); }
    // Changes whenever the volumes were read from their file or cleared, which no change of the
    // records tells, as a sum kept over the records' changes needs to know.
    quint64 Readings() const { return readings_; }
    // From the last line back to the first earlier than start while the lines are in the order of
    // their starts, as sessions are logged; every line otherwise.
    quint64 BytesSince(const Moment& start, QStringView id) const override;

private:
    struct Change {
        enum class Kind { Add, Move, Remove } kind;
        QString key;
        int occurrence = 0;
        QString newKey;
        int newOccurrence = 0;
        SessionVolume volume;
    };

    void Apply(const Change& change);
    void WriteAll();
    // The rows of the key's lines, in the order of the file.
    std::vector<int> RowsOf(QStringView key) const;
    std::optional<SessionVolume> OfFields(const VolumeKeyFields& key, int occurrence) const;
    // The line of the text placed as the key's occurrence-th, the later ones moved down a place.
    void Place(QStringView key, int occurrence, const QString& text);
    // The key's occurrence-th line taken out, the later ones moved up a place; its text.
    std::optional<QString> Take(QStringView key, int occurrence);
    void Index(int row);
    void Reindex();
    void DropRemovedLines();
    void Count(const std::optional<SessionVolume>& volume, int sign);

    QString fileName_;
    RecordList lines_;
    // The rows of the lines by the hash of their keys, each in the order of the file.
    QHash<size_t, std::vector<int>> rows_;
    std::vector<Change> unsaved_;
    // Removed lines are left empty until the next save drops them, so no removal moves a row.
    bool emptied_ = false;
    // Whether the next save replaces the file whatever it holds.
    bool rewrite_ = false;
    // Whether every line's start reads and none is earlier than the one before.
    bool inOrder_ = true;
    std::optional<Moment> lastStart_;
    SessionVolume sum_;
    int counted_ = 0;
    quint64 readings_ = 0;
};

#pragma once

#include "log/VolumeLine.h"
#include "log/VolumeUse.h"
#include "records/RecordList.h"

#include <QMultiHash>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The volume file beside the log: a line for each session whose bytes were counted, joined to
// its log record by the record's start and id (VolumeKeyOfRecord), in the order the sessions
// were logged. The log's own file is never touched for it, and a log without a volume file is a
// log whose sessions have no volumes.
//
// The log store keeps it in step with the records: a record edited to another start or id takes
// its volume along, a deleted record's volume goes with it. Sessions of one id that began in the
// same second share one line. It is saved as the log is, under the file's lock, and when another
// program wrote the file since it was read, the file is read again and the changes made here are
// made again on it, so that the other program's sessions are kept. Lines that cannot be read are
// kept as they stand.
class VolumeLog final : public VolumeUse {
public:
    const QString& FileName() const { return fileName_; }
    // The file the next save replaces; the volumes are left as they are.
    void SetFileName(const QString& path);

    // Replaces the volumes with the file's; none when there is no file. Throws FileError
    // "Cannot open file %s" and MemoryError; the volumes are then empty, and no save replaces
    // the file until it can be read.
    void Load();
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

    std::optional<SessionVolume> Of(QStringView logLine) const;
    // The bytes of a session logged now, added to those its start and id already has.
    void Add(QStringView logLine, const SessionVolume& volume);
    // A record edited from one line to another: its volume follows a new start or id.
    void Moved(QStringView oldLogLine, QStringView newLogLine);
    void Removed(QStringView logLine);

    const RecordList& Lines() const { return lines_; }

    quint64 VolumeRevision() const override { return lines_.Revision(); }
    // From the last line back to the first earlier than start while the lines are in the order of
    // their starts, as sessions are logged; every line otherwise.
    quint64 BytesSince(const Moment& start, QStringView id) const override;

private:
    struct Change {
        enum class Kind { Add, Move, Remove } kind;
        QString key;
        QString newKey;
        SessionVolume volume;
    };

    void WriteAll();
    void Apply(const Change& change);
    int Find(QStringView key) const;
    void Index(int row);
    void Reindex();
    void DropRemovedLines();

    QString fileName_;
    RecordList lines_;
    // The rows of the lines by the hash of their keys.
    QMultiHash<size_t, int> rows_;
    std::vector<Change> unsaved_;
    // Removed lines are left empty until the next save drops them, so no removal moves a row.
    bool emptied_ = false;
    // Whether the next save replaces the file whatever it holds.
    bool rewrite_ = false;
    // Whether every line's start reads and none is earlier than the one before.
    bool inOrder_ = true;
    std::optional<Moment> lastStart_;
};

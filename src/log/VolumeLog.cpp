#include "log/VolumeLog.h"

#include "platform/FileLock.h"
#include "platform/FileStamp.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

#include <QHashFunctions>
#include <utility>

void VolumeLog::SetFileName(const QString& path) {
    fileName_ = path;
    lines_.MarkFile(path);
}

void VolumeLog::Load() {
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
        Reindex();
        throw;
    }
    Reindex();
}

void VolumeLog::Save() {
    if (rewrite_) {
        WriteAll();
        return;
    }
    if (unsaved_.empty()) {
        return;
    }
    DropRemovedLines();
    lines_.SaveLines(fileName_, [this](RecordList&) {
        Reindex();
        const std::vector<Change> changes = unsaved_;
        for (const Change& change : changes) {
            Apply(change);
        }
        DropRemovedLines();
    });
    unsaved_.clear();
}

// A log with no volumes makes no file.
void VolumeLog::WriteAll() {
    DropRemovedLines();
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
    lines_.Clear();
    unsaved_.clear();
    rewrite_ = true;
    Reindex();
}

void VolumeLog::Reload() {
    if (HasUnsavedChanges()) {
        Save();
        return;
    }
    Load();
}

std::optional<SessionVolume> VolumeLog::Of(QStringView logLine) const {
    const int row = Find(VolumeKeyOfRecord(logLine));
    if (row < 0) {
        return std::nullopt;
    }
    return ReadVolumeLine(lines_.View(row));
}

void VolumeLog::Add(QStringView logLine, const SessionVolume& volume) {
    const Change change{Change::Kind::Add, VolumeKeyOfRecord(logLine), {}, volume};
    Apply(change);
    unsaved_.push_back(change);
}

void VolumeLog::Moved(QStringView oldLogLine, QStringView newLogLine) {
    Change change{
        Change::Kind::Move, VolumeKeyOfRecord(oldLogLine), VolumeKeyOfRecord(newLogLine), {}};
    if (change.key == change.newKey || Find(change.key) < 0) {
        return;
    }
    Apply(change);
    unsaved_.push_back(std::move(change));
}

void VolumeLog::Removed(QStringView logLine) {
    Change change{Change::Kind::Remove, VolumeKeyOfRecord(logLine), {}, {}};
    if (Find(change.key) < 0) {
        return;
    }
    Apply(change);
    unsaved_.push_back(std::move(change));
}

void VolumeLog::Apply(const Change& change) {
    const int row = Find(change.key);
    switch (change.kind) {
    case Change::Kind::Add: {
        if (row >= 0) {
            // A line that cannot be read is replaced: its bytes were never counted.
            const SessionVolume had = ReadVolumeLine(lines_.View(row)).value_or(SessionVolume{});
            lines_.Put(row, VolumeLineText(change.key, {had.received + change.volume.received,
                                                        had.sent + change.volume.sent}));
            return;
        }
        Index(lines_.Add(VolumeLineText(change.key, change.volume)));
        return;
    }
    case Change::Kind::Move: {
        if (row < 0) {
            return;
        }
        const SessionVolume volume = ReadVolumeLine(lines_.View(row)).value_or(SessionVolume{});
        rows_.remove(qHash(change.key), row);
        lines_.Put(row, QString());
        emptied_ = true;
        Apply(Change{Change::Kind::Add, change.newKey, {}, volume});
        return;
    }
    case Change::Kind::Remove:
        if (row >= 0) {
            rows_.remove(qHash(change.key), row);
            lines_.Put(row, QString());
            emptied_ = true;
        }
        return;
    }
}

int VolumeLog::Find(QStringView key) const {
    for (auto it = rows_.constFind(qHash(key)); it != rows_.cend() && it.key() == qHash(key);
         ++it) {
        if (VolumeKeyOfLine(lines_.View(it.value())) == key) {
            return it.value();
        }
    }
    return -1;
}

// The first line of a key is the one found, as a save of the file keeps the lines in order.
void VolumeLog::Index(int row) {
    const LineView line = lines_.View(row);
    const QStringView key = VolumeKeyOfLine(line);
    if (Find(key) < 0) {
        rows_.insert(qHash(key), row);
    }
    const std::optional<Moment> start = ReadableRecordMoment(line);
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
    for (int row = 0; row < lines_.Count(); ++row) {
        Index(row);
    }
}

void VolumeLog::DropRemovedLines() {
    if (emptied_) {
        lines_.DropEmptyLines();
        Reindex();
    }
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
            if (inOrder_) {
                break;
            }
            continue;
        }
        if (id.isEmpty() || TabFieldView(line, VolumeField::Id) == id) {
            bytes += ReadVolumeLine(line).value_or(SessionVolume{}).Total();
        }
    }
    return bytes;
}

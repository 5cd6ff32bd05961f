#include "records/RecordList.h"

#include "platform/FileLock.h"
#include "records/Errors.h"
#include "records/RecordFile.h"
#include "records/TabField.h"

#include <algorithm>
#include <new>

const QString& RecordList::Get(int index) const {
    CheckIndex(index, lines_.size());
    return lines_.at(index);
}

int RecordList::Add(const QString& line) {
    const QString cut = CutToLineLength(line);
    Touch();
    if (!IsSorted()) {
        lines_.append(cut);
        return Count() - 1;
    }
    const auto place = std::lower_bound(lines_.cbegin(), lines_.cend(), cut,
                                        [](const QString& a, const QString& b) {
                                            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                                        });
    const int index = static_cast<int>(place - lines_.cbegin());
    if (place != lines_.cend() && QString::compare(*place, cut, Qt::CaseInsensitive) == 0) {
        return index;
    }
    lines_.insert(index, cut);
    return index;
}

void RecordList::Insert(int index, const QString& line) {
    CheckIndex(index, lines_.size() + 1);
    lines_.insert(index, CutToLineLength(line));
    Touch();
}

void RecordList::Put(int index, const QString& line) {
    CheckIndex(index, lines_.size());
    lines_[index] = CutToLineLength(line);
    Touch();
}

void RecordList::Delete(int index) {
    CheckIndex(index, lines_.size());
    lines_.removeAt(index);
    Touch();
}

void RecordList::Clear() {
    lines_.clear();
    Touch();
}

void RecordList::DropEmptyLines() {
    if (lines_.removeIf([](const QString& line) { return line.isEmpty(); }) > 0) {
        Touch();
    }
}

void RecordList::LoadLines(const QString& path) {
    // Until the file has been read, the list does not hold what it holds: a save must read it
    // first.
    filePath_ = path;
    unread_ = true;
    const FileStamp stamp = FileStamp::Of(path);
    const QStringList read = ReadRecordFile(path);
    if (!IsSorted()) {
        Clear();
        lines_ = read;
    } else {
        // Sorted apart, so that running out of memory on the way leaves the list as it was.
        RecordList sorted(order_);
        try {
            for (const QString& line : read) {
                sorted.Add(line);
            }
        } catch (const std::bad_alloc&) {
            throw MemoryError(path);
        }
        Clear();
        lines_.swap(sorted.lines_);
    }
    fileStamp_ = stamp;
    unread_ = false;
}

void RecordList::SaveLines(const QString& path) const {
    WriteRecordFile(path, lines_);
}

void RecordList::MarkFile(const QString& path) {
    // Taking a file that could not be read for one that was would let a save replace it.
    if (unread_ && path == filePath_) {
        return;
    }
    filePath_ = path;
    fileStamp_ = FileStamp::Of(path);
    unread_ = false;
}

bool RecordList::SaveLines(const QString& path, const Reapply& reapply) {
    const FileLock lock(path);
    if (!lock.Held()) {
        throw FileError(QStringLiteral("Cannot create file ") + path);
    }
    const FileStamp now = FileStamp::Of(path);
    // A file that has gone keeps nothing to read; the lines are written anew. A file that
    // could not be read is read now, and the save fails as long as it still cannot be.
    const bool changed = path == filePath_ && now.exists && (unread_ || now != fileStamp_);
    if (changed) {
        LoadLines(path);
        reapply(*this);
    }
    WriteRecordFile(path, lines_);
    MarkFile(path);
    return changed;
}

// Revisions are unique across every list, so a copied or reloaded list never meets a cache built
// from another list's contents under the same number.
void RecordList::Touch() {
    static quint64 lastRevision = 0;
    revision_ = ++lastRevision;
}

void RecordList::CheckIndex(int index, qsizetype limit) const {
    if (index < 0 || index >= limit) {
        throw ListIndexError();
    }
}

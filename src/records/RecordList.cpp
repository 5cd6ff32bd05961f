#include "records/RecordList.h"

#include "platform/FileLock.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/RecordFile.h"
#include "records/TabField.h"

#include <atomic>

static_assert(LineStore::LongestLine == MaxLineLength, "a record line fits the store");

LineView RecordList::View(int index) const {
    CheckIndex(index, Count());
    return lines_.View(index);
}

int RecordList::IndexOf(QStringView line) const {
    for (int index = 0; index < Count(); ++index) {
        if (lines_.View(index) == line) {
            return index;
        }
    }
    return -1;
}

int RecordList::Add(QStringView line) {
    const QStringView cut = CutToLineLength(line);
    Touch();
    if (!IsSorted()) {
        lines_.Insert(Count(), cut);
        return Count() - 1;
    }
    int low = 0;
    int high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (lines_.View(middle).Text().compare(cut, Qt::CaseInsensitive) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low < Count() && lines_.View(low).Text().compare(cut, Qt::CaseInsensitive) == 0) {
        return low;
    }
    lines_.Insert(low, cut);
    return low;
}

void RecordList::Insert(int index, QStringView line) {
    CheckIndex(index, Count() + 1);
    lines_.Insert(index, CutToLineLength(line));
    Touch();
}

void RecordList::Put(int index, QStringView line) {
    CheckIndex(index, Count());
    lines_.Put(index, CutToLineLength(line));
    Touch();
}

void RecordList::Delete(int index) {
    CheckIndex(index, Count());
    lines_.Remove(index);
    Touch();
}

void RecordList::Clear() {
    lines_.Clear();
    Touch();
}

void RecordList::DropEmptyLines() {
    if (lines_.RemoveEmpty()) {
        Touch();
    }
}

void RecordList::LoadLines(const QString& path) {
    // Until the file has been read, the list does not hold what it holds: a save must read it
    // first.
    filePath_ = path;
    unread_ = true;
    const FileStamp stamp = FileStamp::Of(path);
    seenStamp_ = stamp;
    // Read apart, so that a failure on the way leaves the list as it was.
    RecordList read(order_);
    RecordFileReader(path).ReadLines([&read](QStringView line) { read.Add(line); });
    lines_ = std::move(read.lines_);
    Touch();
    fileStamp_ = stamp;
    unread_ = false;
}

void RecordList::SaveLines(const QString& path) const {
    WriteRecordFile(path, Count(),
                    [this](qsizetype index) { return lines_.View(static_cast<int>(index)); });
}

void RecordList::MarkFile(const QString& path) {
    // Taking a file that could not be read for one that was would let a save replace it.
    if (unread_ && path == filePath_) {
        return;
    }
    filePath_ = path;
    fileStamp_ = FileStamp::Of(path);
    seenStamp_ = fileStamp_;
    unread_ = false;
}

void RecordList::MarkUnread(const QString& path) {
    filePath_ = path;
    fileStamp_ = FileStamp::Of(path);
    seenStamp_ = fileStamp_;
    unread_ = true;
}

bool RecordList::FileChangedOnDisk() const {
    if (filePath_.isEmpty()) {
        return false;
    }
    const FileStamp now = FileStamp::Of(filePath_);
    return now.exists && now != seenStamp_;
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
    SaveLines(path);
    MarkFile(path);
    return changed;
}

// Revisions are unique across every list, so a copied or reloaded list never meets a cache built
// from another list's contents under the same number.
void RecordList::Touch() {
    // Lists are changed on more than one thread: the Statistics window's comparison builds its
    // own while the program's lists change.
    static std::atomic<quint64> lastRevision{0};
    revision_ = ++lastRevision;
}

void RecordList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit) {
        throw ListIndexError();
    }
}

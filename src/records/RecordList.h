#pragma once

#include "platform/FileStamp.h"
#include "records/LineStore.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <iterator>

// An ordered list of record lines, sorted or not, loaded and saved as whole files.
//
// A sorted list keeps its lines in ascending order of the whole line compared without regard
// to letter case; adding a line equal to one present (ignoring case) leaves the list as it
// was. Every change gives the list a new Revision(), never one that any list had before, so a
// cache built from a list's contents can tell it is stale.
//
// The lines are held compactly (LineStore), not each as a string of its own. A view of a line
// (LineView), from View() or Lines(), is valid until the next change of the list: a caller that
// changes the list while it still needs a line copies it first (Get()). A line that is held is
// held as a LineView, which in debug and sanitizer builds stops the program when it is read
// after the list changed.
class RecordList {
public:
    enum class Order { Unsorted, Sorted };

    // The lines in order, each a view as View() gives it.
    class LineViews {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = LineView;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = LineView;

            Iterator() = default;
            Iterator(const LineStore* store, int index)
                : store_(store)
                , index_(index) {}
            LineView operator*() const { return store_->View(index_); }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++index_;
                return before;
            }
            bool operator==(const Iterator& other) const { return index_ == other.index_; }

        private:
            const LineStore* store_ = nullptr;
            int index_ = 0;
        };

        explicit LineViews(const LineStore& store)
            : store_(&store) {}
        Iterator begin() const { return {store_, 0}; }
        Iterator end() const { return {store_, store_->Count()}; }

    private:
        const LineStore* store_;
    };

    explicit RecordList(Order order = Order::Unsorted)
        : order_(order) {}

    bool IsSorted() const { return order_ == Order::Sorted; }
    int Count() const { return lines_.Count(); }
    // Valid until the next change of the list; throws ListIndexError.
    LineView View(int index) const;
    QString Get(int index) const { return View(index).toString(); } // throws ListIndexError
    LineViews Lines() const { return LineViews(lines_); }
    // The index of the first line equal to the given one, or -1.
    int IndexOf(QStringView line) const;
    quint64 Revision() const { return revision_; }

    // The line given to a change may be a view of the list itself.
    // Appends (unsorted) or places the line in order (sorted); returns its index.
    int Add(QStringView line);
    void Insert(int index, QStringView line); // unsorted lists only; throws ListIndexError
    void Put(int index, QStringView line);    // replaces one line; throws ListIndexError
    // The same for a line that is made as it is passed.
    int Add(const QString& line) { return Add(QStringView(line)); }
    void Insert(int index, const QString& line) { Insert(index, QStringView(line)); }
    void Put(int index, const QString& line) { Put(index, QStringView(line)); }
    void Delete(int index); // throws ListIndexError
    void Clear();
    // Removes every empty line.
    void DropEmptyLines();

    // Re-applies the caller's own change to the list once it has been read again.
    using Reapply = std::function<void(RecordList&)>;

    // Replaces the contents with the lines of the file; throws FileError "Cannot open file %s"
    // and MemoryError "Not enough memory to load %s", and then the list stays as it was and the
    // file counts as not read: no save replaces it before it has been read.
    void LoadLines(const QString& path);
    // Takes the file as it stands now for the one the list was read from: a save to it reads
    // it again only when it changes after this (a new name, or a file that is to be replaced).
    // A file that could not be read stays one to read first.
    void MarkFile(const QString& path);
    // Writes every line followed by CR LF, atomically; throws FileError "Cannot create file %s"
    // and leaves the file as it was. For a file that nothing else writes.
    void SaveLines(const QString& path) const;
    // The same under the file's lock (FileLock), for a list that the program changes. When
    // the file changed on disk since the list last read, marked or wrote it (by another program,
    // or another copy of this one), the list first reads it again and reapply puts the caller's
    // own change back into it, so that nothing the other program wrote is lost; so it does for
    // a file whose last load failed. Returns whether the list was read again. Throws FileError
    // "Cannot open file %s" and MemoryError (reading again) and "Cannot create file %s" (also
    // when the lock cannot be had), and what reapply throws; the file then stays as it was.
    bool SaveLines(const QString& path, const Reapply& reapply);
    // Takes the file for one that is still to be read: a save to it reads it first, as after a
    // failed load, whatever the list holds.
    void MarkUnread(const QString& path);
    // Whether the file the list was last read from, marked or written to is there and no longer
    // as it was then: another program wrote it. A load that failed counts as reading the file as
    // it then stood, so a file that cannot be read is not tried again until it changes.
    bool FileChangedOnDisk() const;

private:
    void CheckIndex(int index, int limit) const;
    void Touch();

    Order order_;
    LineStore lines_;
    quint64 revision_ = 0;
    // The file the lines were last read from, marked or written to, as it stood then.
    QString filePath_;
    FileStamp fileStamp_;
    // The file as the last load, mark or write found it, whether or not the load succeeded.
    FileStamp seenStamp_;
    // Whether the last load of filePath_ failed.
    bool unread_ = false;
};

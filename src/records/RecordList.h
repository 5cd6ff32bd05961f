#pragma once

#include <QString>
#include <QStringList>

// An ordered list of record lines, sorted or not, loaded and saved as whole files.
//
// A sorted list keeps its lines in ascending order of the whole line compared without regard
// to letter case; adding a line equal to one present (ignoring case) leaves the list as it
// was. Every change raises Revision(), so a cache built from the list can tell it is stale.
class RecordList {
public:
    enum class Order { Unsorted, Sorted };

    explicit RecordList(Order order = Order::Unsorted)
        : order_(order) {}

    bool IsSorted() const { return order_ == Order::Sorted; }
    int Count() const { return static_cast<int>(lines_.size()); }
    const QString& Get(int index) const; // throws ListIndexError
    const QStringList& Lines() const { return lines_; }
    quint64 Revision() const { return revision_; }

    // Appends (unsorted) or places the line in order (sorted); returns its index.
    int Add(const QString& line);
    void Insert(int index, const QString& line); // unsorted lists only; throws ListIndexError
    void Put(int index, const QString& line);    // replaces one line; throws ListIndexError
    void Delete(int index);                      // throws ListIndexError
    void Clear();
    // Removes every empty line.
    void DropEmptyLines();

    // Replaces the contents with the lines of the file; throws FileError "Cannot open file %s".
    void LoadLines(const QString& path);
    // Writes every line followed by CR LF, atomically; throws FileError "Cannot create file %s"
    // and leaves the file as it was.
    void SaveLines(const QString& path) const;

private:
    void CheckIndex(int index, qsizetype limit) const;

    Order order_;
    QStringList lines_;
    quint64 revision_ = 0;
};

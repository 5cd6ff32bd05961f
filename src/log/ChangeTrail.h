#pragma once

#include <QtGlobal>
#include <algorithm>
#include <limits>
#include <vector>

// The rows that changes of the log's lines can have touched: the rows before first keep their
// lines and places, the rows from first to last (as the lines stand after the changes) may be
// any, and every row after last is a row of before with its line, moved by shift. A last of
// NoRow runs to the end of the log; a first of NoRow means the lines are as they were.
struct ChangedRows {
    static constexpr int NoRow = std::numeric_limits<int>::max();

    int first = 0;
    int last = NoRow;
    int shift = 0;

    // The last row the changes can have touched as the lines stood before them.
    int LastBefore() const { return last == NoRow ? NoRow : last - shift; }
    // The rows the changes can have touched, first up to this end, in lines of count rows now.
    int FirstIn(int count) const { return std::min(first, count); }
    int EndIn(int count) const {
        return last == NoRow ? count : std::clamp(last + 1, FirstIn(count), count);
    }
    // Where a row that the changes left alone stands after them.
    int Moved(int row) const { return row > LastBefore() ? row + shift : row; }
    // These changes followed by later ones, conservatively: a row either may have touched counts.
    ChangedRows Then(const ChangedRows& later) const;
};

// Where the log store's recent changes lay, by the revisions of the lines between them, so that a
// reader who kept figures of the lines at one revision can count again only the rows changed
// since instead of reading the whole log.
//
// The store tells each change with the lines' revision before it and settles once the change
// (with its recost) is done. A change to the lines that the store did not tell, or one older than
// the trail remembers, makes every row count as changed.
class ChangeTrail {
public:
    static constexpr int NoRow = ChangedRows::NoRow;

    void Restart(quint64 revision);
    // Rows first to last (after the change) changed and the rows after them moved by shift; a
    // last of NoRow touches every row from first on.
    void Touch(quint64 revisionBefore, int first, int last = NoRow, int shift = 0);
    void Settle(quint64 revision);
    // The rows that the changes since `revision` can have touched, every row when not known.
    ChangedRows RowsSince(quint64 revision, quint64 now) const;

private:
    static constexpr std::size_t MostSteps = 32;
    struct Step {
        quint64 revision; // after the change
        ChangedRows rows;
    };

    quint64 base_ = 0;
    quint64 tip_ = 0;
    std::vector<Step> steps_;
    bool pending_ = false;
    ChangedRows pendingRows_{NoRow, NoRow, 0};
};

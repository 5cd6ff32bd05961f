#pragma once

#include "log/SumRun.h"
#include "log/Totals.h"
#include "records/RecordList.h"

#include <QStringView>
#include <limits>
#include <vector>

// The whole log's totals kept up to date by each change of the log instead of summed anew.
//
// Each record's figures are read once, when its line is loaded, placed or rewritten. The cost
// sums depend on the order of their additions (each is held to a 40-bit significand), so they
// are kept as runs over blocks of about a thousand rows: after a change the rows of the changed
// blocks are added up again, and every later block whose run is certain to come out moved by
// the change alone (SumRun) is moved without adding it up; only the blocks where a sum crosses
// a power of two are added up row by row. The figures are held as numbers, so no line is read
// for it. The result is always the one UpdateTotals gives.
//
// Every change is told with the list's revision before it: a change to a list that was not in
// step, such as one made to the lines without the log store, leaves the figures to be read
// again at the next question.
class KeptTotals {
public:
    void Rebuild(const RecordList& lines);
    void Inserted(quint64 revisionBefore, const RecordList& lines, int row);
    void Removed(quint64 revisionBefore, const RecordList& lines, int row);
    void Replaced(quint64 revisionBefore, const RecordList& lines, int row);

    // The sections of the whole log, as UpdateTotals gives them with no rows selected. Throws
    // its ConversionError for the first record whose Duration does not read.
    TotalsTexts Texts(const RecordList& lines);

private:
    // A Duration written as the program writes it is held as its seconds and a cost field in
    // plain money text as its hundredths; a line with any other is read again by the rule's own
    // reading when the sums are added up.
    static constexpr qint32 ReadAgain = std::numeric_limits<qint32>::min();
    struct RowFigures {
        qint32 seconds = 0;
        qint32 telecom = 0;
        qint32 service = 0;
    };
    static constexpr int RowsPerBlock = 1024;
    // The rows from first to the next block's first, and the run of their additions.
    struct Block {
        int first = 0;
        SumRun run{TotalsSum{}};
        // A row of the block was placed, taken out or rewritten since its run was made, or the
        // run stopped at one of its rows.
        bool changed = true;
    };

    bool InStep(quint64 revisionBefore, const RecordList& lines, int row);
    void Read(const RecordList& lines, int row);
    std::size_t BlockOf(int row) const;
    void RowsMoved(int row, int by);
    void AddUpFrom(const RecordList& lines, int row);
    TotalsSum AddUp(const RecordList& lines, int first, int end, TotalsSum sum);
    void AddRow(const RecordList& lines, int row, TotalsSum& sum);
    void ReadRewritten(const RecordList& lines);

    std::vector<RowFigures> rows_;
    // Rows rewritten in place whose figures are not read yet.
    std::vector<int> reread_;
    // In row order, the first one starting at row 0.
    std::vector<Block> blocks_;
    TotalsSum sum_;
    // The first row whose cost fields changed since the sums were added up.
    static constexpr int Unchanged = std::numeric_limits<int>::max();
    int changedFrom_ = Unchanged;
    quint64 revision_ = 0;
    bool built_ = false;
};

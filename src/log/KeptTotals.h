#pragma once

#include "log/Totals.h"
#include "records/RecordList.h"

#include <QStringView>
#include <limits>
#include <vector>

// The whole log's totals kept up to date by each change of the log instead of summed anew.
//
// Each record's figures are read once, when its line is loaded, placed or rewritten. The cost
// sums depend on the order of their additions (each is held to a 40-bit significand), so the
// rows are added up again from the first changed row on, from sums kept every few thousand
// rows; the figures are held as numbers, so no line is read for it. The result is always the
// one UpdateTotals gives.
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
    static constexpr int RowsPerCheckpoint = 4096;

    bool InStep(quint64 revisionBefore, const RecordList& lines, int row);
    void Read(const RecordList& lines, int row);
    void Changed(const RecordList& lines, int row);
    void AddUpFrom(const RecordList& lines, int row);
    void ReadRewritten(const RecordList& lines);

    std::vector<RowFigures> rows_;
    // Rows rewritten in place whose figures are not read yet.
    std::vector<int> reread_;
    // checkpoints_[k] holds the sum of the rows before row k * RowsPerCheckpoint.
    std::vector<TotalsSum> checkpoints_;
    TotalsSum sum_;
    // The first row whose cost fields changed since the sums were added up.
    static constexpr int Unchanged = std::numeric_limits<int>::max();
    int changedFrom_ = Unchanged;
    quint64 revision_ = 0;
    bool built_ = false;
};

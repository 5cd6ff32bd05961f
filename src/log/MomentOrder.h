#pragma once

#include "records/RecordList.h"
#include "tariff/BillingMonth.h"
#include "tariff/Moment.h"

#include <QStringView>
#include <limits>
#include <optional>
#include <vector>

// The start moment of every line of the log, read once, and whether the lines stand in moment
// order (every moment readable and none earlier than the one before). On a log in order the
// insert place and the records a change can reach are found by binary search; a log out of order
// is searched line by line as the rules read.
//
// Every change is told with the list's revision before it, as KeptTotals is told; the moments
// of a list that changed behind the store's back are read again at the next question.
class MomentOrder {
public:
    // A moment as one number that orders as moments do; Unreadable for a line whose moment
    // does not read.
    static constexpr qint64 Unreadable = std::numeric_limits<qint64>::min();
    static qint64 KeyOf(const Moment& moment);
    static Moment MomentOf(qint64 key);
    static qint64 KeyOfLine(QStringView line);
    // No billing month spans more than this many keys.
    static constexpr qint64 LongestBillingMonth = qint64{LongestBillingMonthDays} * 86400000;

    void Inserted(quint64 revisionBefore, const RecordList& lines, int row);
    void Removed(quint64 revisionBefore, const RecordList& lines, int row);
    void Replaced(quint64 revisionBefore, const RecordList& lines, int row);
    // A line rewritten with its Date and Time as they were, as a recost rewrites it.
    void MomentKept(quint64 revisionBefore, const RecordList& lines);

    bool InOrder(const RecordList& lines);
    // Whether KeyAt gives every line's moment as any reading of its Date and Time gives it: the
    // keys are in step with the lines, read under the present date format, and no date was read
    // without its year, which would be the year of whatever clock the reading asks.
    bool KeysHold(const RecordList& lines) const;
    // Only on a log in order: the first row whose moment is later than key, and the first
    // whose moment is not earlier than key.
    int UpperBound(qint64 key) const;
    int LowerBound(qint64 key) const;
    qint64 KeyAt(int row) const { return keys_[static_cast<std::size_t>(row)]; }

private:
    qint64 ReadKey(QStringView line);
    void Rebuild(const RecordList& lines);
    bool InStep(quint64 revisionBefore, const RecordList& lines);
    // Built, at the lines' revision, under the date format in use.
    bool Current(quint64 revision) const;
    // Whether rows a and a + 1 break the order; rows outside the log break nothing.
    bool Breaks(int a) const;

    std::vector<qint64> keys_;
    int breaks_ = 0;
    quint64 revision_ = 0;
    quint64 format_ = 0;
    // Whether a line read since the last Rebuild had a date without its year.
    bool yearless_ = false;
    bool built_ = false;
};

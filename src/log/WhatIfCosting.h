#pragma once

#include "log/MonthSummaries.h"
#include "records/RecordList.h"

#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Clock;

// A counted record that a comparison leaves out of both sides, and why.
struct LeftOutRecord {
    enum class Reason {
        NoTariffOfId,  // the other file has no tariff of its id at all
        NoTariffAtTime // the other file's tariffs of its id are none of them valid at its moment
    };
    int row = 0;
    Reason reason = Reason::NoTariffOfId;
};

// The log's records costed under another tariff file, each exactly as a recost under those
// tariffs would cost it, while the log and the user's own tariffs stay untouched. A record
// that no tariff of the other file fits is not costed there (a recost would fall back to the
// other file's first tariff, with a warning for each record): it is left out without a word and
// counted by its id, so that one summary can say what a warning for each record would.
struct WhatIfCosting {
    // Log rows that both tariff files cost, in log order, and the same records costed under the
    // other file, line for line.
    QList<int> rows;
    RecordList otherLines;
    // The ids that the other file lacks, as the log writes them, with their record counts.
    std::map<QString, int> missingIds;
    // The ids that the other file has, with the counts of records at whose moments none of their
    // tariffs is valid.
    std::map<QString, int> noTariffAtTime;
    // Every counted record left out, in log order.
    std::vector<LeftOutRecord> leftOut;
};

// Costs every record of the log under otherServiceDefs and keeps those of the counted rows
// (CountedRows: the selection, or the whole log). Every record of the log takes part in the
// recost, so the allowance that unselected earlier records used is counted as a recost counts
// it, and so is the time of a record left out for want of a tariff at its moment. Throws
// ConversionError and ListIndexError as a recost does.
WhatIfCosting CostUnderOtherTariffs(const RecordList& logLines, const QList<int>& selectedRows,
                                    const RecordList& otherServiceDefs, Clock& clock);

// The same costing of a log given a line at a time in row order, with no selection, for a log
// that is never held whole: each record is costed as soon as it is read, the allowance of the
// records before it counted as CostUnderOtherTariffs counts it, and each compared record is told
// with its line under the other file, the costing's rows and otherLines one by one. A record
// that cannot be costed stops the costing but not the reading; its error waits for Finish.
class WhatIfLines {
public:
    using Compared = std::function<void(QStringView logged, QStringView other)>;
    WhatIfLines(const RecordList& otherServiceDefs, Clock& clock, Compared compared);
    ~WhatIfLines();
    WhatIfLines(const WhatIfLines&) = delete;
    WhatIfLines& operator=(const WhatIfLines&) = delete;

    // The line of the next row.
    void Add(QStringView line);
    // Throws what CostUnderOtherTariffs throws over the same lines.
    void Finish() const;

    // As WhatIfCosting holds them.
    const std::map<QString, int>& MissingIds() const { return missingIds_; }
    const std::map<QString, int>& NoTariffAtTime() const { return noTariffAtTime_; }
    int ComparedCount() const { return comparedCount_; }

private:
    struct Costing;
    std::unique_ptr<Costing> costing_;
    Compared compared_;
    std::map<QString, int> missingIds_;
    std::map<QString, int> noTariffAtTime_;
    int comparedCount_ = 0;
    // The error of the first record that the choice of the compared records cannot read, which
    // comes before any of the costing, and that of the first record that cannot be costed.
    std::exception_ptr choiceError_;
    std::exception_ptr costError_;
};

// The summary of the records of id that no tariff of the other file fits at their moments:
// "73 records have no tariff of NET at their time; they are left out of both sides".
QString NoTariffAtTimeSummary(const QString& id, int records);

// One month of a comparison: the compared records' totals as logged and under the other file.
struct MonthComparison {
    qint64 logged = 0;
    qint64 other = 0;
};

// The compared records of each month (those that began in it, and of its id when it has one),
// summed by the totals' rule on both sides. The months are in order of their first days.
std::vector<MonthComparison> CompareMonths(const std::vector<MonthSummary>& months,
                                           const RecordList& logLines,
                                           const WhatIfCosting& costing);

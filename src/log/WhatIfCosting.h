#pragma once

#include "log/MonthSummaries.h"
#include "records/RecordList.h"

#include <QList>
#include <QString>
#include <map>
#include <vector>

class Clock;
class UserPrompts;

// The log's records costed under another tariff file, each exactly as a recost under those
// tariffs would cost it, while the log and the user's own tariffs stay untouched. A record
// whose id the other file lacks is not costed there (a recost would fall back to the other
// file's first tariff): it is left out and counted by its id.
struct WhatIfCosting {
    // Log rows that both tariff files cost, in log order, and the same records costed under the
    // other file, line for line.
    QList<int> rows;
    RecordList otherLines;
    // The ids that the other file lacks, as the log writes them, with their record counts.
    std::map<QString, int> missingIds;
};

// Costs every record of the log under otherServiceDefs and keeps those of the counted rows
// (CountedRows: the selection, or the whole log). Every record of the log takes part in the
// recost, so the allowance that unselected earlier records used is counted as a recost counts
// it. Throws ConversionError and ListIndexError as a recost does.
WhatIfCosting CostUnderOtherTariffs(const RecordList& logLines, const QList<int>& selectedRows,
                                    const RecordList& otherServiceDefs, Clock& clock,
                                    UserPrompts& prompts);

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

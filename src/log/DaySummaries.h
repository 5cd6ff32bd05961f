#pragma once

#include "log/MonthSummaries.h"
#include "log/Totals.h"
#include "log/VolumeLine.h"

#include <QDate>
#include <QList>
#include <vector>

class RecordList;
class VolumeLog;

// What one day of a month holds, as the month counts it.
struct DaySummary {
    QDate day;
    int sessions = 0;
    TotalsSum sum;
    SessionVolume volume;
};

// The days of a month of the summaries that hold counted sessions, in order: the records of the
// month's id (of every id for a calendar month of every id) that began on the day, counted as
// the month counts them (the selected rows alone when more than one is selected), with their
// bytes when the volumes are given. A pass over the month's own rows, never the whole log's.
// Throws the ConversionError of an amount that takes a day's sum beyond what a total holds.
std::vector<DaySummary> SummarizeDays(const RecordList& logLines, const MonthSummary& month,
                                      const QList<int>& selectedRows,
                                      const VolumeLog* volumes = nullptr);

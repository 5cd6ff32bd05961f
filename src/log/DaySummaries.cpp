/*
 * Adds up the records of one month by the day on which they began, in a single pass over the rows
 * that the month spans. A row must be counted, carry the month's id, read, and fall within the
 * month before it reaches its day's entry; the ordered map then yields the days in ascending
 * order.
 */
#include "log/DaySummaries.h"

#include "log/CountedRows.h"
#include "log/VolumeLog.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "tariff/TextConversions.h"

#include <algorithm>
#include <map>

std::vector<DaySummary> SummarizeDays(const RecordList& logLines, const MonthSummary& month,
                                      const QList<int>& selectedRows, const VolumeLog* volumes) {
    const CountedRows counted(logLines.Count(), selectedRows);
    std::map<QDate, DaySummary> days;
    const int end = std::min(month.endRow, logLines.Count());
    for (int row = std::max(month.firstRow, 0); row < end; ++row) {
        if (!counted.Counts(row)) {
            continue;
        }
        const LineView line = logLines.View(row);
        const LogFieldViews fields = SplitLogFields(line);
        if (!month.id.isEmpty() && fields[LogField::Id] != month.id) {
            continue;
        }
        QDate day;
        try {
            day = RecordMoment(fields).date;
            // Called only for its throw; the seconds themselves come from the sum, which takes the
            // whole line below.
            static_cast<void>(DurationToSeconds(fields[LogField::Duration]));
        } catch (const ConversionError&) {
            // A record whose moment or Duration does not read is in no month, nor in any day.
            continue;
        }
        if (day < month.first || day >= month.end) {
            continue;
        }
        DaySummary& summary = days[day];
        summary.day = day;
        ++summary.sessions;
        // Outside the try block, so a ConversionError from here reaches the caller instead of
        // skipping the row.
        summary.sum.Add(line);
        if (volumes) {
            const SessionVolume volume = volumes->OfRecord(logLines, row).value_or(SessionVolume{});
            summary.volume.received += volume.received;
            summary.volume.sent += volume.sent;
        }
    }
    std::vector<DaySummary> result;
    result.reserve(days.size());
    for (const auto& [day, summary] : days) {
        result.push_back(summary);
    }
    return result;
}

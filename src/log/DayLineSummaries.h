#pragma once

#include "log/DaySummaries.h"
#include "log/Totals.h"
#include "log/VolumeLine.h"
#include "records/Errors.h"

#include <QDate>
#include <QList>
#include <QStringView>
#include <map>
#include <optional>
#include <vector>

// The days of one calendar month that hold sessions, and the whole month.
struct DaysOfMonth {
    // The month's first day; invalid when no month was asked and no record of the log reads.
    QDate month;
    // The days with sessions, in order.
    std::vector<DaySummary> days;
    // The whole month, as the month summaries give its calendar month (its day its first): its
    // sums run over its records in row order, and its bytes are those of every volume line of
    // the month.
    DaySummary total;
    // Rows whose Date, Time or Duration does not read: they are on no day.
    QList<int> unreadableRows;
};

// The days of one calendar month of a log given a line at a time in row order, for a log that is
// never held whole; a session lies on the day on which it began, as it lies in the month. The
// month is the one asked, or that of the log's last record whose start and Duration read.
//
// Which month that is only the end of the log tells. So the days of a likely month are summed
// (the one the log's last lines name, read first), the month of every record that reads is
// followed, and when the log ends in another month than the likely one, the log is given once
// more with that month known (WantsLinesAgain). The bytes come from DayVolumes.
class DayLineSummaries {
public:
    // The days of the month asked (the month that holds the day), or when it is invalid, of the
    // month of the log's last record that reads, which is likely that of the day `likely`.
    explicit DayLineSummaries(const QDate& asked, const QDate& likely = QDate());

    // The line of the next row.
    void Add(QStringView logLine);
    // Whether the log must be given again from its first line, after StartAgain: the month was
    // not asked and the log ended in another than the likely one.
    bool WantsLinesAgain() const;
    // Forgets the lines given and sums the days of the month that they ended in.
    void StartAgain();
    // The bytes of the volume file, once every line of the log has been given.
    void AddVolumes(const class DayVolumes& volumes);

    // Throws the ConversionError of an amount of the month that takes a sum beyond what a total
    // holds, as the month summaries do.
    DaysOfMonth Summaries() const;

private:
    void Sum(DaySummary& summary, QStringView logLine,
             const std::optional<TotalsSum::PlainFigures>& figures);
    // The first day of the day's month; the last one found is kept, as a log's records of one
    // day follow each other.
    QDate MonthOf(const QDate& day);

    bool asked_ = false;
    // The month whose days are summed, and the month of the last record that reads.
    QDate month_;
    QDate lastMonth_;
    std::map<QDate, DaySummary> days_;
    DaySummary total_;
    std::optional<ConversionError> error_;
    QList<int> unreadableRows_;
    int rows_ = 0;
    QDate lastDay_;
    QDate lastDayMonth_;
};

// The bytes of the volume file by the day on which each session began, its start read as a log
// record's: a sum a day, for whichever month the days are of, so that the file may be read while
// the log is and neither is held. A line whose start or counts do not read counts nothing.
class DayVolumes {
public:
    // The next line of the volume file.
    void Add(QStringView volumeLine);
    const std::map<QDate, SessionVolume>& Days() const { return days_; }

private:
    std::map<QDate, SessionVolume> days_;
};

#pragma once

#include "log/Totals.h"
#include "log/VolumeLine.h"
#include "records/Errors.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QStringView>
#include <map>
#include <optional>
#include <vector>

// What one day of a month holds, or the whole month: its sessions, their durations and costs by
// the totals bar's rule, and the bytes they moved as the volume file beside the log has them.
struct DaySummary {
    QDate day; // the day; for the month, its first day
    int sessions = 0;
    TotalsSum sum;
    SessionVolume volume;
};

struct DaySummaries {
    // The month's first day; invalid when no month was asked and no record of the log reads.
    QDate month;
    // The days with sessions, in order.
    std::vector<DaySummary> days;
    // The whole month, as the month summaries give its calendar month: its sums run over its
    // records in row order, and its bytes are those of every volume line of the month.
    DaySummary total;
    // Rows whose Date, Time or Duration does not read: they are on no day.
    QList<int> unreadableRows;
};

// The days of one calendar month of a log given a line at a time in row order, for a log that is
// never held whole; a session lies on the day on which it began, as it lies in the month. The
// month is the one asked, or that of the log's last record whose start and Duration read.
//
// Which month that is only the end tells, so the sums of the month of the latest record are kept
// as the lines come, and begin anew whenever a record of another month follows. In a log in
// moment order the last month's records are the last ones; when records of that month came
// before one of another month (a log out of order), their sums were dropped, and the log is
// given once more with the month known (WantsLinesAgain). The volume file follows the log.
class DayLineSummaries {
public:
    // The days of the month that holds the day, or when it is invalid, of the month of the last
    // record that reads.
    explicit DayLineSummaries(const QDate& month);

    // The line of the next row.
    void Add(QStringView logLine);
    // Whether the log must be given again from its first line, after StartAgain.
    bool WantsLinesAgain() const;
    // Forgets the lines given, keeping the month they chose.
    void StartAgain();
    // The next line of the volume file, once every line of the log has been given.
    void AddVolume(QStringView volumeLine);

    // Throws the ConversionError of an amount of the month that takes a sum beyond what a total
    // holds, as the month summaries do.
    DaySummaries Summaries() const;

private:
    static int MonthNumber(const QDate& day) { return day.year() * 12 + day.month(); }
    void Sum(DaySummary& summary, QStringView logLine);

    bool asked_ = false;
    QDate month_;
    std::map<QDate, DaySummary> days_;
    DaySummary total_;
    std::optional<ConversionError> error_;
    QList<int> unreadableRows_;
    int rows_ = 0;
    // The months whose records came before those of a later row's month.
    QSet<int> left_;
};

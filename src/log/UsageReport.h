#pragma once

#include "log/Totals.h"
#include "platform/TextTable.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <array>

// The printed usage report: the title with the moment it was produced and, when only the
// selected rows are printed, the marker line; then the table of the column heading, one row per
// counted record (the service name after the amounts, the extra text last) and the totals row,
// which repeats the totals bar's texts as they stand. Printed, the table's columns line up in
// the printer's font, as wide as their widest text needs, the date two tab stops at the least
// and every other column one.
struct UsageReport {
    QStringList opening;
    TextTable table;

    // The report as lines of text whose columns are separated by tabs, the widths of the
    // columns left to the tab stops.
    QStringList Lines() const;

    // Prints the report on a printer text channel (TextPrinter).
    template <class Channel> void PrintOn(Channel& channel) const {
        for (const QString& line : opening) {
            channel.WriteLine(line);
        }
        channel.WriteTable(table);
    }
};

UsageReport MakeUsageReport(const RecordList& lines, const QList<int>& selectedRows,
                            const TotalsTexts& totals, const QDateTime& produced);

// The pieces of the report's lines, shared by the report held whole and the one written as the
// log is read (UsageReportWriter): the opening lines, the heading row and the blank after it;
// the log fields of a record's row, in their order; the blank and the totals row at the end.
QStringList UsageReportHead(const QDateTime& produced, bool selectionMode);
inline constexpr std::array<int, 8> UsageReportRowFields{
    LogField::Date,          LogField::Time,        LogField::Duration,    LogField::TelecomAmount,
    LogField::ServiceAmount, LogField::TotalAmount, LogField::ServiceName, LogField::Data};
QStringList UsageReportTail(const TotalsTexts& totals);

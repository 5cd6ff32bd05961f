#include "log/UsageReport.h"

#include "log/CountedRows.h"
#include "log/DateTimeText.h"
#include "records/RecordFields.h"
#include "records/TabField.h"

namespace {

// A date fills the first of the date column's two stops, so one tab takes a record's time to
// the second; the heading's "Date" and the totals label are shorter and need two tabs.
const QList<int> MinimumStops{2, 1, 1, 1, 1, 1, 1};

QString TextLine(const QStringList& cells, const QString& afterFirst) {
    if (cells.size() == 1) {
        return cells.constFirst();
    }
    return cells.constFirst() + afterFirst + cells.mid(1).join(u'\t');
}

} // namespace

UsageReport MakeUsageReport(const RecordList& lines, const QList<int>& selectedRows,
                            const TotalsTexts& totals, const QDateTime& produced) {
    const CountedRows counted(lines.Count(), selectedRows);
    const QString blank = QStringLiteral(" ");
    UsageReport report;
    report.opening = QStringList{
        QStringLiteral("Brevolant Usage Report\t\tProduced ") + DateTimeText(produced), blank};
    if (counted.SelectionMode()) {
        report.opening << QStringLiteral("[Selected Entries Only!]") << blank;
    }
    QList<QStringList>& rows = report.table.rows;
    rows << QStringList{QStringLiteral("Date"),        QStringLiteral("Time"),
                        QStringLiteral("Duration"),    QStringLiteral("Call"),
                        QStringLiteral("Svce"),        QStringLiteral("Total"),
                        QStringLiteral("Service Name")}
         << QStringList{blank};
    for (int row = 0; row < lines.Count(); ++row) {
        if (!counted.Counts(row)) {
            continue;
        }
        const LineView line = lines.View(row);
        QStringList cells;
        for (const int field : {LogField::Date, LogField::Time, LogField::Duration,
                                LogField::TelecomAmount, LogField::ServiceAmount,
                                LogField::TotalAmount, LogField::ServiceName, LogField::Data}) {
            cells << TabField(line, field);
        }
        rows << cells;
    }
    rows << QStringList{blank} << QStringList{QStringLiteral("Totals"),
                                              QString(),
                                              totals.Duration(),
                                              totals.TelecomTotal(),
                                              totals.ServiceTotal(),
                                              totals.GrandTotal(),
                                              QString()};
    report.table.minimumStops = MinimumStops;
    return report;
}

QStringList UsageReport::Lines() const {
    QStringList lines = opening;
    const QList<QStringList>& rows = table.rows;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const bool headingOrTotals = row == 0 || row == rows.size() - 1;
        lines << TextLine(rows.at(row),
                          headingOrTotals ? QStringLiteral("\t\t") : QStringLiteral("\t"));
    }
    return lines;
}

/*
 * Lays out the usage report as opening lines and a table of rows, and turns those rows into tabbed
 * text. MakeUsageReport builds the report whole and Lines flattens it, while the head and tail
 * functions give the same outer lines without needing a table. Both ways go through the same cell
 * and line helpers, which keeps their text alike.
 */
#include "log/UsageReport.h"

#include "log/CountedRows.h"
#include "log/DateTimeText.h"
#include "records/TabField.h"

namespace {

// A date fills the first of the date column's two stops, so one tab takes a record's time to
// the second; the heading's "Date" and the totals label are shorter and need two tabs.
const QList<int> MinimumStops{2, 1, 1, 1, 1, 1, 1};
const QString HeadingOrTotalsGap = QStringLiteral("\t\t");

// A lone cell comes back without a gap, so a blank row stays one space. The totals row's empty
// second cell still gets its tab: "Totals", an empty cell and a duration give "Totals", three
// tabs, then the duration.
QString TextLine(const QStringList& cells, const QString& afterFirst) {
    if (cells.size() == 1) {
        return cells.constFirst();
    }
    return cells.constFirst() + afterFirst + cells.mid(1).join(u'\t');
}

QString Blank() {
    return QStringLiteral(" ");
}

QStringList Opening(const QDateTime& produced, bool selectionMode) {
    QStringList opening{
        QStringLiteral("Brevolant Usage Report\t\tProduced ") + DateTimeText(produced), Blank()};
    if (selectionMode) {
        opening << QStringLiteral("[Selected Entries Only!]") << Blank();
    }
    return opening;
}

QStringList HeadingCells() {
    return {QStringLiteral("Date"),        QStringLiteral("Time"), QStringLiteral("Duration"),
            QStringLiteral("Call"),        QStringLiteral("Svce"), QStringLiteral("Total"),
            QStringLiteral("Service Name")};
}

QStringList TotalsCells(const TotalsTexts& totals) {
    return {QStringLiteral("Totals"), QString(),           totals.Duration(), totals.TelecomTotal(),
            totals.ServiceTotal(),    totals.GrandTotal(), QString()};
}

} // namespace

UsageReport MakeUsageReport(const RecordList& lines, const QList<int>& selectedRows,
                            const TotalsTexts& totals, const QDateTime& produced) {
    const CountedRows counted(lines.Count(), selectedRows);
    UsageReport report;
    report.opening = Opening(produced, counted.SelectionMode());
    QList<QStringList>& rows = report.table.rows;
    rows << HeadingCells() << QStringList{Blank()};
    for (int row = 0; row < lines.Count(); ++row) {
        if (!counted.Counts(row)) {
            continue;
        }
        const LineView line = lines.View(row);
        QStringList cells;
        for (const int field : UsageReportRowFields) {
            cells << TabField(line, field);
        }
        rows << cells;
    }
    // The totals are printed as passed in, not summed from the rows above, so they must come from
    // the same lines and selection.
    rows << QStringList{Blank()} << TotalsCells(totals);
    report.table.minimumStops = MinimumStops;
    return report;
}

QStringList UsageReport::Lines() const {
    QStringList lines = opening;
    const QList<QStringList>& rows = table.rows;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Relies on MakeUsageReport putting the heading first and the totals last.
        const bool headingOrTotals = row == 0 || row == rows.size() - 1;
        lines << TextLine(rows.at(row),
                          headingOrTotals ? HeadingOrTotalsGap : QStringLiteral("\t"));
    }
    return lines;
}

// Has to match what Lines gives before the first record, including the blank row after the
// heading.
QStringList UsageReportHead(const QDateTime& produced, bool selectionMode) {
    return Opening(produced, selectionMode)
           << TextLine(HeadingCells(), HeadingOrTotalsGap) << Blank();
}

QStringList UsageReportTail(const TotalsTexts& totals) {
    return {Blank(), TextLine(TotalsCells(totals), HeadingOrTotalsGap)};
}

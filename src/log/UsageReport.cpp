#include "log/UsageReport.h"

#include "log/CountedRows.h"
#include "log/DateTimeText.h"
#include "records/RecordFields.h"
#include "records/TabField.h"

QStringList UsageReportLines(const RecordList& lines, const QList<int>& selectedRows,
                             const TotalsTexts& totals, const QDateTime& produced) {
    const CountedRows counted(lines.Count(), selectedRows);
    const QString blank = QStringLiteral(" ");
    QStringList report{
        QStringLiteral("Brevolant Usage Report\t\tProduced ") + DateTimeText(produced), blank};
    if (counted.SelectionMode()) {
        report << QStringLiteral("[Selected Entries Only!]") << blank;
    }
    report << QStringLiteral("Date\t\tTime\tDuration\tCall\tSvce\tTotal\tService Name") << blank;
    for (int row = 0; row < lines.Count(); ++row) {
        if (!counted.Counts(row)) {
            continue;
        }
        const QString& line = lines.Get(row);
        QString text;
        for (const int field :
             {LogField::Date, LogField::Time, LogField::Duration, LogField::TelecomAmount,
              LogField::ServiceAmount, LogField::TotalAmount, LogField::ServiceName}) {
            text += TabField(line, field) + u'\t';
        }
        report << text + TabField(line, LogField::Data);
    }
    report << blank
           << QStringLiteral("Totals\t\t\t") + totals.Duration() + u'\t' + totals.TelecomTotal() +
                  u'\t' + totals.ServiceTotal() + u'\t' + totals.GrandTotal() + u'\t';
    return report;
}

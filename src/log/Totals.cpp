#include "log/Totals.h"

#include "log/CountedRows.h"
#include "log/LogFieldViews.h"
#include "tariff/TariffReal.h"
#include "tariff/TextConversions.h"

namespace {

// The old six-byte real: every addition is held to a 40-bit significand.
void AddAmount(long double& sum, QStringView field) {
    sum = StoreTariffReal(sum + DecimalValue(field));
}

// Rounded once at the end, an exact half to even.
qint64 Hundredths(long double sum) {
    return RoundToHundredths(sum * 100);
}

} // namespace

// Only a Duration can fail, and it is read first, so a failing line adds nothing.
void TotalsSum::Add(QStringView logLine) {
    const LogFieldViews fields = SplitLogFields(logLine);
    seconds_ += DurationToSeconds(fields[LogField::Duration]);
    AddAmount(telecom_, fields[LogField::TelecomAmount]);
    AddAmount(service_, fields[LogField::ServiceAmount]);
}

qint64 TotalsSum::TelecomTotal() const {
    return Hundredths(telecom_);
}

qint64 TotalsSum::ServiceTotal() const {
    return Hundredths(service_);
}

// Each counted line is read once, in row order; it fails at the same record as a pass over the
// durations alone would. A selection's sums visit its own rows only.
TotalsTexts UpdateTotals(const RecordList& lines, const QList<int>& selectedRows) {
    const CountedRows counted(lines.Count(), selectedRows);
    TotalsSum sum;
    if (counted.SelectionMode()) {
        for (const int row : counted.Selected()) {
            sum.Add(lines.Get(row));
        }
    } else {
        for (int row = 0; row < lines.Count(); ++row) {
            sum.Add(lines.Get(row));
        }
    }
    TotalsTexts totals;
    totals.sections[0] = QStringLiteral(" ");
    totals.sections[1] = counted.SelectionMode()
                             ? QStringLiteral("Totals [") +
                                   QString::number(counted.SelectedCount()) +
                                   QStringLiteral(" Selected Entries]")
                             : QStringLiteral("Totals [All ") + QString::number(lines.Count()) +
                                   QStringLiteral(" Entries]");
    totals.sections[2] = SecondsToDuration(sum.Seconds());
    totals.sections[3] = MoneyText(sum.TelecomTotal());
    totals.sections[4] = MoneyText(sum.ServiceTotal());
    totals.sections[5] = MoneyText(sum.GrandTotal());
    return totals;
}

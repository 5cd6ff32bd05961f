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

// One pass reads each counted line once; only a Duration can fail, and it fails at the same
// record as a pass over the durations alone would.
TotalsTexts UpdateTotals(const RecordList& lines, const QList<int>& selectedRows) {
    const CountedRows counted(lines.Count(), selectedRows);
    qint64 seconds = 0;
    long double telecom = 0;
    long double service = 0;
    for (int row = 0; row < lines.Count(); ++row) {
        if (!counted.Counts(row)) {
            continue;
        }
        const LogFieldViews fields = SplitLogFields(lines.Get(row));
        seconds += DurationToSeconds(fields[LogField::Duration]);
        AddAmount(telecom, fields[LogField::TelecomAmount]);
        AddAmount(service, fields[LogField::ServiceAmount]);
    }
    const qint64 telecomTotal = Hundredths(telecom);
    const qint64 serviceTotal = Hundredths(service);
    TotalsTexts totals;
    totals.sections[0] = QStringLiteral(" ");
    totals.sections[1] = counted.SelectionMode()
                             ? QStringLiteral("Totals [") +
                                   QString::number(counted.SelectedCount()) +
                                   QStringLiteral(" Selected Entries]")
                             : QStringLiteral("Totals [All ") + QString::number(lines.Count()) +
                                   QStringLiteral(" Entries]");
    totals.sections[2] = SecondsToDuration(seconds);
    totals.sections[3] = MoneyText(telecomTotal);
    totals.sections[4] = MoneyText(serviceTotal);
    totals.sections[5] = MoneyText(telecomTotal + serviceTotal);
    return totals;
}

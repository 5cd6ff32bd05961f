#include "log/Totals.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TariffReal.h"
#include "tariff/TextConversions.h"

qint64 SumDurations(const RecordList& lines, const CountedRows& counted) {
    qint64 seconds = 0;
    for (int row = 0; row < lines.Count(); ++row) {
        if (counted.Counts(row)) {
            seconds += DurationToSeconds(TabField(lines.Get(row), LogField::Duration));
        }
    }
    return seconds;
}

qint64 SumAmounts(const RecordList& lines, const CountedRows& counted, int field) {
    long double sum = 0;
    for (int row = 0; row < lines.Count(); ++row) {
        if (counted.Counts(row)) {
            sum = StoreTariffReal(sum + DecimalValue(TabField(lines.Get(row), field)));
        }
    }
    return RoundToHundredths(sum * 100);
}

TotalsTexts UpdateTotals(const RecordList& lines, const QList<int>& selectedRows) {
    const CountedRows counted(lines.Count(), selectedRows);
    TotalsTexts totals;
    totals.sections[0] = QStringLiteral(" ");
    totals.sections[2] = SecondsToDuration(SumDurations(lines, counted));
    const qint64 telecom = SumAmounts(lines, counted, LogField::TelecomAmount);
    const qint64 service = SumAmounts(lines, counted, LogField::ServiceAmount);
    totals.sections[3] = MoneyText(telecom);
    totals.sections[4] = MoneyText(service);
    totals.sections[5] = MoneyText(telecom + service);
    totals.sections[1] = counted.SelectionMode()
                             ? QStringLiteral("Totals [") + QString::number(counted.SelectedCount()) +
                                   QStringLiteral(" Selected Entries]")
                             : QStringLiteral("Totals [All ") + QString::number(lines.Count()) +
                                   QStringLiteral(" Entries]");
    return totals;
}

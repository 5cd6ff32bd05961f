/*
 * Writes one sentence forecasting the month that holds the present. Each amount is scaled by
 * ProjectedUse over the same span and worded by UseAmountText.
 */
#include "log/MonthOutlook.h"

#include "log/MonthProjection.h"

#include <algorithm>

QString MonthOutlookText(const std::vector<MonthSummary>& months, const Moment& present,
                         bool volumes) {
    const auto running = std::find_if(months.cbegin(), months.cend(), [&](const MonthSummary& m) {
        // The end is exclusive, so a present on that day belongs to the next month.
        return m.first <= present.date && present.date < m.end;
    });
    if (running == months.cend() || running->sessions == 0) {
        return {};
    }
    const MonthSpan span{{running->first, QTime(0, 0)}, {running->end, QTime(0, 0)}};
    const auto projected = [&](UseMeasure measure, qint64 used) {
        // A negative total is taken as 0, since as an unsigned count it would become enormous.
        return UseAmountText(
            measure, ProjectedUse(static_cast<quint64>(std::max<qint64>(used, 0)), span, present));
    };
    // The end is the day after the month, so 2027-01-01 is shown as 2026-12-31.
    QString text = QStringLiteral("At its rate so far, the month to %1 comes to %2 and %3 online")
                       .arg(running->end.addDays(-1).toString(Qt::ISODate),
                            projected(UseMeasure::Money, running->sum.GrandTotal()),
                            projected(UseMeasure::Time, running->sum.Seconds()));
    if (volumes) {
        text +=
            QStringLiteral(", ") +
            UseAmountText(UseMeasure::Volume, ProjectedUse(running->volume.Total(), span, present));
    }
    return text + u'.';
}

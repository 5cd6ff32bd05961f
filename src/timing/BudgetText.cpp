/*
 * Reads budget texts into hundredths or seconds and writes them back, with 0 and the empty text
 * both standing for no limit.
 */
#include "timing/BudgetText.h"

#include "tariff/TariffReal.h"
#include "tariff/TextConversions.h"

#include <limits>
#include <optional>

namespace {

// A budget beyond what a month of amounts can reach is no budget the user can mean.
constexpr qint64 LargestBudget = std::numeric_limits<qint32>::max();

} // namespace

qint64 ReadBudgetMoney(QStringView text) {
    const long double value = DecimalValue(text.trimmed());
    // Written as a negation so that a NaN is refused too. The upper bound is tested before
    // rounding, which also turns away an infinity.
    if (!(value > 0) || value * 100 > LargestBudget) {
        return 0;
    }
    return RoundToHundredths(value * 100);
}

qint64 ReadBudgetTime(QStringView text) {
    const QStringView trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    if (colon < 0) {
        return 0;
    }
    const std::optional<qint64> hours = ReadWholeNumber(trimmed.left(colon));
    const std::optional<qint64> minutes = ReadWholeNumber(trimmed.mid(colon + 1));
    // Hours are bounded before the multiplication, at 2147483647 / 3600 = 596523. Minutes stop at
    // 59, so "1:60" reads as no limit.
    if (!hours || !minutes || *hours < 0 || *minutes < 0 || *minutes >= 60 ||
        *hours > LargestBudget / 3600) {
        return 0;
    }
    const qint64 seconds = (*hours * 60 + *minutes) * 60;
    return seconds > 0 ? seconds : 0;
}

QString BudgetMoneyText(qint64 hundredths) {
    return hundredths > 0 ? MoneyText(hundredths) : QString();
}

QString BudgetTimeText(qint64 seconds) {
    if (seconds <= 0) {
        return QString();
    }
    // Seconds short of a minute are dropped: 3661 gives "001:01".
    const qint64 minutes = seconds / 60;
    return QString::number(minutes / 60).rightJustified(3, u'0') + u':' +
           QString::number(minutes % 60).rightJustified(2, u'0');
}

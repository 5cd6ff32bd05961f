/*
 * Works out how a month's use will end and what each remaining day may still use, then words the
 * results. The arithmetic is in whole unsigned counts, so each step guards against division by
 * zero, wrapping and overflow.
 */
#include "log/MonthProjection.h"

#include "log/VolumeText.h"
#include "tariff/TextConversions.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 SecondsPerDay = 86400;
constexpr quint64 LargestCount = std::numeric_limits<quint64>::max();

} // namespace

qint64 SecondsBetween(const Moment& from, const Moment& to) {
    // From 23:00 to 01:00 the next day is 86400 - 79200 = 7200 seconds.
    return from.date.daysTo(to.date) * SecondsPerDay +
           (to.time.msecsSinceStartOfDay() - from.time.msecsSinceStartOfDay()) / 1000;
}

quint64 ProjectedUse(quint64 used, const MonthSpan& month, const Moment& present) {
    const qint64 whole = std::max<qint64>(SecondsBetween(month.start, month.next), 1);
    // The lower bound is capped at the month's length because std::clamp needs its low bound no
    // higher than its high one. As the length is at least 1, the divisor is never zero.
    const qint64 elapsed =
        std::clamp(SecondsBetween(month.start, present), std::min(SecondsPerDay, whole), whole);
    const quint64 w = static_cast<quint64>(whole);
    const quint64 e = static_cast<quint64>(elapsed);
    // used × W / E by the whole parts and the rest apart: the rest's product stays below 2^45.
    const quint64 quotient = used / e;
    const quint64 rest = used % e;
    // Doubling both sides and adding e rounds a half up: 10 used in 7 of 30 days is 42.86, which
    // gives 43.
    const quint64 restShare = (rest * w * 2 + e) / (2 * e);
    // Tested by division before multiplying, as the product itself could wrap.
    if (quotient > (LargestCount - restShare) / w) {
        return LargestCount;
    }
    return quotient * w + restShare;
}

qint64 RemainingDays(const MonthSpan& month, const Moment& present) {
    // On the month's last day this is 1, and it stays 1 afterwards, so DailyAllowance can divide
    // by it.
    return std::max<qint64>(present.date.daysTo(month.next.date), 1);
}

std::optional<quint64> DailyAllowance(quint64 used, quint64 limit, const MonthSpan& month,
                                      const Moment& present) {
    if (limit == 0) {
        return std::nullopt;
    }
    // Must come before the subtraction, which would wrap below zero.
    if (used >= limit) {
        return quint64{0};
    }
    return (limit - used) / static_cast<quint64>(RemainingDays(month, present));
}

QString UseAmountText(UseMeasure measure, quint64 amount) {
    switch (measure) {
    case UseMeasure::Money:
        // A projection held at the largest count would turn negative as a signed number, so it is
        // capped first.
        return MoneyText(static_cast<qint64>(
            std::min<quint64>(amount, static_cast<quint64>(std::numeric_limits<qint64>::max()))));
    case UseMeasure::Time:
        return SecondsToDuration(static_cast<qint64>(
            std::min<quint64>(amount, static_cast<quint64>(std::numeric_limits<qint64>::max()))));
    case UseMeasure::Volume:
        break;
    }
    return VolumeText(amount);
}

QString DailyAllowanceText(UseMeasure measure, quint64 perDay, bool limitReached) {
    const bool cap = measure == UseMeasure::Volume;
    if (limitReached) {
        return cap ? QStringLiteral("the cap is reached") : QStringLiteral("the budget is spent");
    }
    return UseAmountText(measure, perDay) + QStringLiteral(" a day keeps you under the ") +
           (cap ? QStringLiteral("cap") : QStringLiteral("budget"));
}

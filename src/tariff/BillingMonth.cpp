#include "tariff/BillingMonth.h"

#include "tariff/TextConversions.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {
int MonthNumber(const QDate& date) {
    return date.year() * 12 + date.month();
}
} // namespace

bool IsInBillingMonth(const Moment& current, const Moment& record, int startDay) {
    const int day = current.date.day();
    const int recordDay = record.date.day();
    const int k = MonthNumber(current.date);
    const int k2 = MonthNumber(record.date);
    if (day >= startDay) {
        return k2 == k && recordDay >= startDay;
    }
    return k2 == k || (k2 + 1 == k && recordDay >= startDay);
}

Moment BillingMonthStart(const Moment& current, int startDay) {
    const QDate firstOfMonth(current.date.year(), current.date.month(), 1);
    if (current.date.day() >= startDay) {
        return Moment{startDay <= 1 ? firstOfMonth : firstOfMonth.addDays(startDay - 1),
                      QTime(0, 0)};
    }
    const QDate monthBefore = firstOfMonth.addMonths(-1);
    if (startDay > monthBefore.daysInMonth()) {
        return Moment{firstOfMonth, QTime(0, 0)};
    }
    return Moment{monthBefore.addDays(startDay - 1), QTime(0, 0)};
}

// A billing month begins on day S of a month or on the 1st of one, so the next begins on one of
// these days: the earliest of them after start that begins its own billing month. The billing
// month that holds the 1st of the month after next begins on one of the last two, so one always
// qualifies.
QDate NextBillingMonthStart(const QDate& start, int startDay) {
    const QDate firstOfMonth(start.year(), start.month(), 1);
    std::array<QDate, 4> candidates{firstOfMonth.addDays(startDay - 1), firstOfMonth.addMonths(1),
                                    firstOfMonth.addMonths(1).addDays(startDay - 1),
                                    firstOfMonth.addMonths(2)};
    std::sort(candidates.begin(), candidates.end());
    return *std::find_if(candidates.cbegin(), candidates.cend(), [&](const QDate& day) {
        return day > start && BillingMonthStart(Moment{day, QTime(0, 0)}, startDay).date == day;
    });
}

int BillingStartDay(QStringView monthStart) {
    constexpr qint64 FirstStartDay = 1;
    constexpr qint64 LastStartDay = 31;
    const std::optional<qint64> day = ReadWholeNumber(monthStart);
    if (!day || *day < FirstStartDay || *day > LastStartDay) {
        return FirstStartDay;
    }
    return static_cast<int>(*day);
}

#include "tariff/BillingMonth.h"

#include "tariff/TextConversions.h"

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

int BillingStartDay(QStringView monthStart) {
    constexpr qint64 FirstStartDay = 1;
    constexpr qint64 LastStartDay = 31;
    const std::optional<qint64> day = ReadWholeNumber(monthStart);
    if (!day || *day < FirstStartDay || *day > LastStartDay) {
        return FirstStartDay;
    }
    return static_cast<int>(*day);
}

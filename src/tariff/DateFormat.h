#pragma once

#include <QLocale>
#include <QString>

// The "system" date and time settings that texts are read and written with: the order of day,
// month and year, the separators, the morning and afternoon markers, the currency symbol.
// Read from the user's locale once; tests put their own in place.
struct DateFormat {
    enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };

    Order order = Order::MonthDayYear;
    QString shortDateFormat = QStringLiteral("M/d/yy"); // Qt format string of the short date
    QString longTimeFormat = QStringLiteral("h:mm:ss AP");
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString amText = QStringLiteral("AM");
    QString pmText = QStringLiteral("PM");
    QString currencySymbol = QStringLiteral("$");

    // A locale whose short date is not numeric (C, POSIX) gives the defaults above.
    static DateFormat FromLocale(const QLocale& locale);

    static const DateFormat& Current();
    static void SetCurrent(const DateFormat& format);
    // Another number after every SetCurrent, so that what was read under an earlier format can
    // tell that it may read otherwise now.
    static quint64 Generation();
};

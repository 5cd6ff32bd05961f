#pragma once

#include "RecordLines.h"
#include "records/RecordFields.h"
#include "tariff/DateFormat.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

// Record lines and date settings for the tariff tests.

// Month, day, year with "/" as the system's settings of the tests unless a test says otherwise.
inline DateFormat MonthDayYear() {
    return DateFormat{};
}

inline DateFormat DayMonthYear(QChar separator = u'.') {
    DateFormat format;
    format.order = DateFormat::Order::DayMonthYear;
    format.shortDateFormat =
        QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yy");
    format.dateSeparator = separator;
    format.longTimeFormat = QStringLiteral("HH:mm:ss");
    return format;
}

inline DateFormat YearMonthDay(QChar separator = u'-') {
    DateFormat format;
    format.order = DateFormat::Order::YearMonthDay;
    format.shortDateFormat = QStringLiteral("yyyy") + separator + QStringLiteral("MM") + separator +
                             QStringLiteral("dd");
    format.dateSeparator = separator;
    format.longTimeFormat = QStringLiteral("HH:mm:ss");
    return format;
}

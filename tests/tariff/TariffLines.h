#pragma once

#include "records/RecordFields.h"
#include "tariff/DateFormat.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

// Record lines and date settings for the tariff tests.

// A ServiceRecord as the service dialog writes it: id NET, every day from 00:00 to 23:59, no
// prices, no allowance; the given fields replace the defaults.
inline QString ServiceLine(std::initializer_list<std::pair<int, QString>> fields) {
    QStringList line{
        QStringLiteral("Net"),    QStringLiteral("000.0000"), QStringLiteral("000.0000"),
        QStringLiteral("0"),      QStringLiteral("0"),        QStringLiteral("X"),
        QStringLiteral("NET"),    QStringLiteral(" 0"),       QStringLiteral("1"),
        QStringLiteral("1"),      QStringLiteral("1"),        QStringLiteral("1"),
        QStringLiteral("1"),      QStringLiteral("1"),        QStringLiteral("1"),
        QStringLiteral("00:00"),  QStringLiteral("23:59"),    QStringLiteral("0"),
        QStringLiteral("010:00"), QStringLiteral("0"),        QStringLiteral("0"),
        QStringLiteral("000.00"), QStringLiteral("000.00"),   QStringLiteral("0"),
        QStringLiteral("01"),     QStringLiteral("   .    ")};
    for (const auto& [field, text] : fields) {
        line[field] = text;
    }
    return line.join(u'\t');
}

// A LogRecord of a session of id that began at date and time and lasted duration.
inline QString LogLine(const QString& date, const QString& time, const QString& duration,
                       const QString& id = QStringLiteral("NET")) {
    return QStringList{date,
                       time,
                       QStringLiteral("Net"),
                       duration,
                       QStringLiteral("00.00"),
                       QStringLiteral("00.00"),
                       QStringLiteral("00.00"),
                       QString(),
                       id}
        .join(u'\t');
}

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

#pragma once

#include "records/RecordFields.h"
#include "records/RecordList.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Record lines for the tests of every module.

// The lines of a list, copied, to compare with the expected ones.
inline QStringList LinesOf(const RecordList& list) {
    QStringList lines;
    for (const LineView line : list.Lines()) {
        lines.append(line.toString());
    }
    return lines;
}

// A ServiceRecord as the service dialog writes it: "Net", id NET, every day from 00:00 to 23:59,
// no prices, no negotiation delay, no allowance, no additional data; the given fields replace
// the defaults.
inline QString ServiceLine(const std::vector<std::pair<int, QString>>& fields) {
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

// A LogRecord of a session of id that began at date and time and lasted duration, not yet costed.
inline QString LogLine(const QString& date, const QString& time, const QString& duration,
                       const QString& id = QStringLiteral("NET"), const QString& data = QString()) {
    return QStringList{date,
                       time,
                       QStringLiteral("Net"),
                       duration,
                       QStringLiteral("00.00"),
                       QStringLiteral("00.00"),
                       QStringLiteral("00.00"),
                       data,
                       id}
        .join(u'\t');
}

#pragma once

#include "records/RecordFields.h"

#include <QString>
#include <QStringView>
#include <array>

// The one layout of a log record line: its nine fields joined by tabs. Every record line is
// built here, and the scans over a whole log split lines here.

// The fields of a record line in their order. The costs are a cost text as the tariff engine
// gives it: the telecom, service and total amounts joined by tabs.
struct LogRecordFields {
    QStringView date;
    QStringView time;
    QStringView serviceName;
    QStringView duration;
    QStringView costs;
    QStringView data;
    QStringView id;
};
// The fields are taken as they are: a typed or handed text goes through AsField first.
QString LogRecordLine(const LogRecordFields& fields);
// The same written over line, whose room is kept for the next: a recost writes every line of
// the log.
void WriteLogRecordLine(const LogRecordFields& fields, QString& line);

// The nine fields of a line in one pass, as TabField reads them, without copying: the scans
// over a whole log read a few fields of every line.
using LogFieldViews = std::array<QStringView, LogField::Count>;
LogFieldViews SplitLogFields(QStringView line);

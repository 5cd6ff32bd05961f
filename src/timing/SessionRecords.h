#pragma once

#include <QString>

class QDateTime;
class RecordList;

// The Date field of the record of a session begun at the moment.
QString SessionDateText(const QDateTime& moment);

// How many records of the log began at this Date and Time under this id: what tells a session
// that is already in the log, whatever its duration or data became since. The log is in moment
// order and a session starts at the present moment, so only the records from the end back to
// the first that began earlier are read.
int RecordsStartedAt(const RecordList& log, const QString& dateText, const QString& timeText,
                     const QString& id);

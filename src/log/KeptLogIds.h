#pragma once

#include "records/RecordList.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Every Id of the log, kept from one question to the next: a change reads only the rows from the
// first one it can have touched (the rows before it keep their lines and places).
class KeptLogIds {
public:
    // The ids in ascending order. firstChanged is the first row changed since the last question;
    // 0 reads the whole log.
    QStringList Ids(const RecordList& logLines, int firstChanged);

private:
    // Each id with the first row that holds it.
    QHash<QString, int> firstRows_;
};

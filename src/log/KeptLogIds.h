#pragma once

#include "log/ChangeTrail.h"
#include "records/RecordList.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Every Id of the log, kept from one question to the next: a change reads the rows it can have
// touched, and the rows after them only to find again an id whose first row it took.
class KeptLogIds {
public:
    // The ids in ascending order. changed holds the rows changed since the last question; its
    // default reads the whole log.
    QStringList Ids(const RecordList& logLines, const ChangedRows& changed);

private:
    // Each id with the first row that holds it.
    QHash<QString, int> firstRows_;
};

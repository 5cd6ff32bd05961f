#pragma once

#include "tariff/Moment.h"

#include <QString>
#include <QStringView>
#include <functional>

// The free allowance used before a moment read record by record, as the rule reads it: the
// records of the id in log order up to the first that did not begin before the moment, adding
// the durations of those in the moment's billing month. AllowanceIndex reads the records beyond
// its ordered run by it, and a log read a line at a time by nothing else.
class AllowanceScan {
public:
    AllowanceScan(const QString& id, const Moment& current, int startDay)
        : id_(id)
        , current_(current)
        , startDay_(startDay) {}

    // The next record of the log. Returns false once the used time is known: no later record
    // counts. Throws ConversionError for a record of the id whose moment or counted duration does
    // not read, and then adds nothing.
    bool Add(QStringView logLine);
    // The same for a record already known to be of the id.
    bool AddOfId(QStringView logLine);
    qint64 Used() const { return used_; }

private:
    QString id_;
    Moment current_;
    int startDay_;
    qint64 used_ = 0;
};

// Reads every record of a log in row order, handing each on; throws as the reading fails.
using LogLineReading = std::function<void(const std::function<void(QStringView line)>& take)>;

// The seconds of id used before the moment in its billing month, in one reading of the whole
// log, as LogStore::AllowanceUsedBefore gives them over the same log loaded whole. The reading
// goes on to its end after the answer is known, so that a log that fails to read fails here as
// its load does; its failure comes before the conversion error of a record.
qint64 StreamedAllowanceUsed(const LogLineReading& read, const QString& id, const Moment& current,
                             int startDay);

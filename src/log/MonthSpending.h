#pragma once

#include "log/Totals.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"

#include <QString>
#include <QStringView>
#include <optional>

// What the sessions since a start cost and how long they lasted: the records of an id (every id
// when it is empty; letter case does not count, as for the tariffs) that began at the start or
// later, and with a last moment not after it, summed by the totals' rule in the order given. A
// record whose moment or duration does not read adds nothing.
class MonthSpendingSum {
public:
    MonthSpendingSum(const Moment& start, QStringView id,
                     const std::optional<Moment>& last = std::nullopt);

    void Add(QStringView logLine);
    const TotalsSum& Sum() const { return sum_; }

private:
    Moment start_;
    std::optional<Moment> last_;
    QString wanted_; // the id in capitals, empty for every id
    TotalsSum sum_;
};

// The same over the log, which is in moment order, so that only its end is read, back to the
// first record that began before `start`.
TotalsSum SpendingSince(const RecordList& lines, const Moment& start, QStringView id);

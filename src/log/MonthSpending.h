#pragma once

#include "log/Totals.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"

#include <QStringView>

// What the sessions since `start` cost and how long they lasted: the records of id (every id when
// it is empty; letter case does not count, as for the tariffs) that began at `start` or later,
// summed by the totals' rule in log order. The log is in moment order, so only its end is read,
// back to the first record that began before `start`. A record whose moment or duration does not
// read adds nothing.
TotalsSum SpendingSince(const RecordList& lines, const Moment& start, QStringView id);

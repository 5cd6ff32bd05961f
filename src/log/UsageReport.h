#pragma once

#include "log/Totals.h"
#include "records/RecordList.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

// The printed usage report as lines of text whose columns are separated by tabs: the title with
// the moment it was produced, the marker line when only the selected rows are printed, the
// column heading, one line per counted record (the service name after the amounts, the extra
// text last) and the totals line, which repeats the totals bar's texts as they stand.
QStringList UsageReportLines(const RecordList& lines, const QList<int>& selectedRows,
                             const TotalsTexts& totals, const QDateTime& produced);

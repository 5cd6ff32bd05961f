#pragma once

#include <QList>

// Names on standard error the log rows that lie in no month because their date, time or
// duration does not read, so that the months' sums are not taken for the whole log's.
void ReportUnreadableRows(const QList<int>& rows);

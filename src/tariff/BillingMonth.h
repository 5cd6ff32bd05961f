#pragma once

#include "tariff/Moment.h"

#include <QStringView>

// The billing month of a moment begins at 00:00 on the start day S: of the moment's own month
// when its day is S or later, else of the month before. A month without day S lets the billing
// month begin on the 1st of the next month instead. A start day outside 1 to 31 gives calendar
// months.

// Whether a record that began at `record`, earlier than `current`, lies in the billing month of
// `current`, compared by days and months counted as year × 12 + month.
bool IsInBillingMonth(const Moment& current, const Moment& record, int startDay);

// The first moment of the billing month of `current`: a record that began at t lies in it
// exactly when BillingMonthStart(current, S) <= t < current.
Moment BillingMonthStart(const Moment& current, int startDay);

// The first day of the billing month that follows the one beginning on `start`.
QDate NextBillingMonthStart(const QDate& start, int startDay);

// The start day S of a tariff's MonthStart field; a MonthStart that is no day of a month counts
// as the 1st: calendar months.
int BillingStartDay(QStringView monthStart);

// No billing month spans more days than this, so a record can lie in the billing month of a
// moment only when it began less than this many days before it.
inline constexpr int LongestBillingMonthDays = 31;

#pragma once

#include "log/MonthProjection.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"

#include <QStringView>

// The start day of an id's billing month: the MonthStart day of the id's first tariff (letter
// case does not count); 1, calendar months, for an id without a tariff.
int IdBillingStartDay(const RecordList& serviceDefs, QStringView id);

// The month that a budget counts at the present moment: the calendar month for all services
// (an empty id), the id's billing month for an id.
MonthSpan BudgetMonth(const RecordList& serviceDefs, QStringView id, const Moment& present);

#pragma once

#include "log/MonthSummaries.h"
#include "tariff/Moment.h"

#include <QString>
#include <vector>

// The month running at the present moment, as its rate so far carries it to its end: "At its
// rate so far, the month to 2026-12-31 comes to 03.97 and 00:39:42 online." with its bytes too
// where volumes are shown. Empty when the present lies in none of the months, or its month has
// no session yet.
QString MonthOutlookText(const std::vector<MonthSummary>& months, const Moment& present,
                         bool volumes);

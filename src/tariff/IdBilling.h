#pragma once

#include "records/RecordList.h"

#include <QStringView>
#include <optional>

// How an id's months are billed: the start day of its billing month and the free connect time
// each billing month grants. They come from the id's first tariff with a free allowance (ids
// compared as FindValidService compares them), else from its first tariff, which grants none;
// an id without a tariff has calendar months. A FreeTime that does not read grants none.
struct IdBilling {
    int startDay = 1;
    std::optional<qint64> allowanceSeconds;
};

IdBilling BillingOfId(const RecordList& serviceDefs, QStringView id);

#pragma once

#include "tariff/TariffTerms.h"

#include <QString>
#include <QStringView>
#include <functional>

// The used connect time of an id's earlier sessions in the billing month of a moment.
using AllowanceUsedFn =
    std::function<qint64(const QString& id, const QString& momentText, int startDay)>;
// The same for the moment of the session being charged, which the caller knows.
using UsedInMonthFn = std::function<qint64(const QString& id, int startDay)>;

// A FreeTime text (hours and minutes) as seconds. Throws ConversionError.
qint64 FreeAllowanceSeconds(QStringView freeTime);

// The online service's charge in hundredths for a ServiceRecord, a duration in seconds and the
// moment the session began: per minute, per hour or per unit, less the free monthly allowance
// that allowanceUsed leaves. Throws ConversionError for an unreadable FreeTime or whatever
// allowanceUsed throws.
qint64 ServiceCharge(const TariffTerms& tariff, qint64 seconds, const QString& momentText,
                     const AllowanceUsedFn& allowanceUsed);
qint64 ServiceCharge(const TariffTerms& tariff, qint64 seconds, const UsedInMonthFn& usedInMonth);
qint64 ServiceCharge(QStringView serviceRecord, qint64 seconds, const QString& momentText,
                     const AllowanceUsedFn& allowanceUsed);

#pragma once

#include "tariff/TariffTerms.h"

#include <QStringView>

// The call's charge in hundredths for a ServiceRecord and a duration in seconds: per minute,
// per hour, per unit or per call, never below the record's minimum charge per call. Unreadable
// prices count as 0 and an unknown basis charges nothing; it never fails.
qint64 TelecomCharge(const TariffTerms& tariff, qint64 seconds);
qint64 TelecomCharge(QStringView serviceRecord, qint64 seconds);

#pragma once

#include "tariff/TariffReal.h"
#include "tariff/TariffTerms.h"

#include <QStringView>
#include <optional>

// The rules that the telecom and the service charge share.

// A price field in hundredths: the price as held, times 100, held again.
TariffReal PriceInHundredths(QStringView priceText);

// The charge of seconds at a price in hundredths by basis: per minute or per hour (both made
// up to whole started minutes first when wholeMinutes is set), per unit of unit seconds.
// Nothing for a basis these rules do not know.
std::optional<qint64> ChargeByBasis(ChargeBasis basis, TariffReal price, qint64 seconds,
                                    bool wholeMinutes, TariffReal unit);

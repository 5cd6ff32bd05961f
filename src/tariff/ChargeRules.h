#pragma once

#include "tariff/TariffReal.h"

#include <QStringView>
#include <optional>

// The rules that the telecom and the service charge share.

// A price field in hundredths: the price as held, times 100, held again.
TariffReal PriceInHundredths(QStringView priceText);

// The charge of seconds at a price in hundredths by basis: "0" per minute, "1" per hour (both
// made up to whole started minutes first when wholeMinutes is set), "2" per unit of unitText
// seconds. Nothing for any other basis.
std::optional<qint64> ChargeByBasis(QStringView basis, TariffReal price, qint64 seconds,
                                    bool wholeMinutes, QStringView unitText);

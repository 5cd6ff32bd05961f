#include "tariff/ChargeRules.h"

#include "tariff/TextConversions.h"

#include <cmath>

namespace {

constexpr long double Hundredths = 100;
constexpr qint64 SecondsPerMinute = 60;
constexpr qint64 SecondsPerHour = 3600;

// A unit begins at the start of the call and at each whole multiple of the unit length that
// the call reaches. A length of zero or less has no multiple after the start, so the unit begun
// with the call is the only one: such a tariff charges one unit per call, and never divides by 0.
long double UnitsStarted(qint64 seconds, TariffReal unit) {
    if (unit.Value() <= 0) {
        return 1;
    }
    return std::trunc(TariffReal(static_cast<long double>(seconds) / unit.Value()).Value() + 1);
}

qint64 WholeStartedMinutes(qint64 seconds) {
    const qint64 rest = seconds % SecondsPerMinute;
    return rest == 0 ? seconds : seconds + SecondsPerMinute - rest;
}

} // namespace

TariffReal PriceInHundredths(QStringView priceText) {
    return TariffReal(TariffReal(DecimalValue(priceText)).Value() * Hundredths);
}

std::optional<qint64> ChargeByBasis(ChargeBasis basis, TariffReal price, qint64 seconds,
                                    bool wholeMinutes, TariffReal unit) {
    if (basis == ChargeBasis::PerUnit) {
        return RoundToHundredths(price.Value() * UnitsStarted(seconds, unit));
    }
    if (wholeMinutes) {
        seconds = WholeStartedMinutes(seconds);
    }
    if (basis == ChargeBasis::PerHour) {
        return RoundToHundredths(price.Value() * static_cast<long double>(seconds) /
                                 SecondsPerHour);
    }
    if (basis == ChargeBasis::PerMinute) {
        return RoundToHundredths(price.Value() * static_cast<long double>(seconds) /
                                 SecondsPerMinute);
    }
    return std::nullopt;
}

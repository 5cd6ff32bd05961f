#include "tariff/TariffReal.h"

#include <cmath>

namespace {

constexpr int SignificandBits = 40;
// The exponent byte of the stored real spans 2^-128 to 2^126 (the byte 0 means zero).
const long double SmallestTariffReal = std::ldexp(1.0L, -128);
const long double LargestTariffReal =
    std::ldexp(std::ldexp(1.0L, SignificandBits) - 1, 127 - SignificandBits);

} // namespace

long double StoreTariffReal(long double value) {
    if (value == 0) {
        return 0;
    }
    int exponent = 0;
    const long double fraction = std::frexp(value, &exponent);
    // roundl takes an exact half away from zero whatever the rounding mode.
    const long double rounded =
        std::ldexp(std::round(std::ldexp(fraction, SignificandBits)), exponent - SignificandBits);
    if (std::fabs(rounded) < SmallestTariffReal) {
        return 0;
    }
    if (std::fabs(rounded) > LargestTariffReal) {
        return std::copysign(LargestTariffReal, value);
    }
    return rounded;
}

qint64 RoundToHundredths(long double value) {
    // nearbyintl rounds in the default mode, to nearest with an exact half to even.
    const long double whole = std::nearbyint(value);
    if (std::fabs(whole) > static_cast<long double>(MaxCharge)) {
        return whole < 0 ? -MaxCharge : MaxCharge;
    }
    return static_cast<qint64>(whole);
}

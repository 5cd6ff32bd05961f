#include "tariff/TariffReal.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int SignificandBits = 40;
// The exponent byte of the stored real spans 2^-128 to 2^126 (the byte 0 means zero).
const long double SmallestTariffReal = std::ldexp(1.0L, -128);
const long double LargestTariffReal =
    std::ldexp(std::ldexp(1.0L, SignificandBits) - 1, 127 - SignificandBits);

// Zero, subnormals, infinities and NaNs by the rule's own steps.
long double StoredByParts(long double value) {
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

} // namespace

// Every addition of a sum is stored, so the rounding works on the extended real's own parts: a
// normal value's 64-bit significand, its top bit set, loses its low 24 bits, an exact half
// carrying away from zero, which is what rounding fraction times 2^40 does.
long double StoreTariffReal(long double value) {
    constexpr int ExponentBias = 16383;
    constexpr quint16 ExponentMask = 0x7fff;
    constexpr int DroppedBits = 64 - SignificandBits;
    std::uint64_t significand = 0;
    quint16 signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand,
                sizeof signAndExponent);
    int exponent = signAndExponent & ExponentMask;
    if (exponent == 0 || exponent == ExponentMask || (significand >> 63) == 0) {
        return StoredByParts(value);
    }
    const std::uint64_t kept = significand + (std::uint64_t{1} << (DroppedBits - 1));
    if (kept < significand) {
        // All kept bits were ones: the value rounds up to the next power of two.
        significand = std::uint64_t{1} << 63;
        ++exponent;
    } else {
        significand = kept & ~((std::uint64_t{1} << DroppedBits) - 1);
    }
    // The stored exponent byte spans 2^-128 to 2^126.
    if (exponent - ExponentBias < -128) {
        return 0;
    }
    if (exponent - ExponentBias > 126) {
        return std::copysign(LargestTariffReal, value);
    }
    long double stored = 0;
    const auto signAndNewExponent =
        static_cast<quint16>((signAndExponent & ~ExponentMask) | exponent);
    std::memcpy(&stored, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&stored) + sizeof significand, &signAndNewExponent,
                sizeof signAndNewExponent);
    return stored;
}

qint64 RoundToHundredths(long double value) {
    // rintl rounds in the default mode, to nearest with an exact half to even, as nearbyintl
    // does; it differs only in raising the inexact flag, which nothing reads, and it compiles to
    // one instruction where nearbyintl is a library call that saves and restores the flags.
    const long double whole = std::rint(value);
    if (std::fabs(whole) > static_cast<long double>(MaxCharge)) {
        return whole < 0 ? -MaxCharge : MaxCharge;
    }
    return static_cast<qint64>(whole);
}

#pragma once

#include <QtGlobal>
#include <cfloat>

// Charges are computed in the x87 extended real, whose 64-bit significand the documented
// results depend on bit for bit.
static_assert(LDBL_MANT_DIG == 64, "the tariff engine needs long double with a 64-bit significand");

// The nearest value with a 40-bit significand, an exact half away from zero: the real type that
// tariff values are held in (sign, 8-bit exponent, 39 stored fraction bits). Magnitudes below
// its smallest value are 0 and above its largest are the largest, so no charge is ever computed
// from an infinity.
long double StoreTariffReal(long double value);

// A tariff value as held: every assignment rounds to 40 significant bits; arithmetic on
// Value() is extended.
class TariffReal {
public:
    explicit TariffReal(long double value)
        : value_(StoreTariffReal(value)) {}
    long double Value() const { return value_; }

private:
    long double value_;
};

// A charge beyond any that the tariff fields can name in earnest; the sum of two stays in 64 bits.
inline constexpr qint64 MaxCharge = qint64{1} << 62;
// The largest amount in hundredths that a total of the log holds, and so the largest that a
// record may carry: a charge held at MaxCharge lies beyond it.
inline constexpr qint64 MaxAmount = MaxCharge - 1;

// To the nearest whole hundredth, an exact half to the even neighbour, held within MaxCharge.
qint64 RoundToHundredths(long double value);

// Decimal texts of the tariff fields: any text gives a finite number and never fails, and a
// number written with the point reads back as itself.

#include "FuzzSupport.h"
#include "tariff/TextConversions.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int whole = input.ConsumeIntegral<int>();
    const int fraction = input.ConsumeIntegralInRange<int>(0, 9999);
    const QString written =
        QString::number(whole) + u'.' + QString::number(fraction).rightJustified(4, u'0');
    const long double expected =
        whole < 0 ? whole - fraction / 10000.0L : whole + fraction / 10000.0L;
    Require(std::fabs(DecimalValue(written) - expected) <= std::fabs(expected) * 1e-15L,
            "a number written with the point reads back");

    const long double value = DecimalValue(RemainingText(input));
    Require(std::isfinite(value), "a decimal text reads as a finite number");
    return 0;
}

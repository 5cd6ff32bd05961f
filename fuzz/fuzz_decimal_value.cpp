// Decimal texts of the tariff fields: any text gives a finite number and never fails, a number
// written with the point reads back as itself, and every number reads as the C library reads
// it, to the last bit.

#include "FuzzSupport.h"
#include "tariff/TextConversions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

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

    const QString text = RemainingText(input);
    const long double value = DecimalValue(text);
    if (const std::optional<long double> number = ReadDecimalNumber(text)) {
        static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
        const long double nearest = strtold_l(text.toLatin1().constData(), nullptr, c);
        Require(std::memcmp(&*number, &nearest, 10) == 0, "a number reads as the nearest real");
    }
    Require(std::isfinite(value), "a decimal text reads as a finite number");
    return 0;
}

// Durations of log records: any text gives seconds or the conversion error, and every duration
// that the hh:mm:ss and hhh:mm:ss forms can hold is written as a text that reads back the same.

#include "FuzzSupport.h"
#include "records/Errors.h"
#include "tariff/TextConversions.h"

namespace {

constexpr qint64 LongestThreeDigitHours = 999 * 3600 + 59 * 60 + 59;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const qint64 seconds = input.ConsumeIntegralInRange<qint64>(0, LongestThreeDigitHours);
    Require(DurationToSeconds(SecondsToDuration(seconds)) == seconds,
            "a duration written reads back");
    Require(MillisecondsToDuration(input.ConsumeIntegral<qint64>()).size() >= 8,
            "a duration text has hours, minutes and seconds");

    const QString text = RemainingText(input);
    try {
        const qint64 read = DurationToSeconds(text);
        // Each of the three pieces is a 32-bit number.
        constexpr qint64 Piece = qint64{1} << 31;
        Require(read > -Piece * 3661 && read < Piece * 3661,
                "a duration read is within its pieces");
    } catch (const ConversionError&) {
    }
    return 0;
}

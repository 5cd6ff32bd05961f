// Whole numbers of the record fields: any text gives a 32-bit number or the conversion error,
// the reading with and without the error agree, and a number written reads back.

#include "FuzzSupport.h"
#include "records/Errors.h"
#include "tariff/TextConversions.h"

#include <limits>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const qint32 written = input.ConsumeIntegral<qint32>();
    Require(WholeNumberValue(QString::number(written)) == written, "a number written reads back");

    const QString text = RemainingText(input);
    const std::optional<qint64> read = ReadWholeNumber(text);
    try {
        const qint64 value = WholeNumberValue(text);
        Require(read == value, "both readings give the same number");
        Require(value >= std::numeric_limits<qint32>::min() &&
                    value <= std::numeric_limits<qint32>::max(),
                "a whole number is a 32-bit number");
    } catch (const ConversionError&) {
        Require(!read, "both readings refuse the same texts");
    }
    return 0;
}

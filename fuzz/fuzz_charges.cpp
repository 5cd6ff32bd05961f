// The telecom and the service charge of any service record and any duration that a log record
// can hold: a charge in hundredths within the bounds of a charge, or for the service charge the
// conversion error of an unreadable free time; never a crash, undefined behaviour or a hang.

#include "FuzzSupport.h"
#include "records/Errors.h"
#include "tariff/ServiceCharge.h"
#include "tariff/TariffReal.h"
#include "tariff/TelecomCharge.h"

namespace {

// A duration text has three 32-bit pieces, hours, minutes and seconds.
constexpr qint64 LongestDuration = (qint64{1} << 31) * 3661;

bool IsCharge(qint64 charge) {
    return charge >= -MaxCharge && charge <= MaxCharge;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const qint64 seconds = input.ConsumeIntegralInRange<qint64>(-LongestDuration, LongestDuration);
    const QString serviceRecord = RemainingText(input);

    Require(IsCharge(TelecomCharge(serviceRecord, seconds)), "a telecom charge is a charge");
    const AllowanceUsedFn nothingUsed = [](const QString&, const QString&, int) {
        return qint64{0};
    };
    try {
        Require(IsCharge(ServiceCharge(serviceRecord, seconds, QStringLiteral("01/01/24 00:00"),
                                       nothingUsed)),
                "a service charge is a charge");
    } catch (const ConversionError&) {
    }
    return 0;
}

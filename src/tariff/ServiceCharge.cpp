#include "tariff/ServiceCharge.h"

#include "tariff/ChargeRules.h"
#include "tariff/TextConversions.h"

qint64 FreeAllowanceSeconds(QStringView freeTime) {
    return DurationToSeconds(QString(freeTime + u":00"));
}

qint64 ServiceCharge(const TariffTerms& tariff, qint64 seconds, const QString& momentText,
                     const AllowanceUsedFn& allowanceUsed) {
    return ServiceCharge(tariff, seconds, [&](const QString& id, int startDay) {
        return allowanceUsed(id, momentText, startDay);
    });
}

qint64 ServiceCharge(const TariffTerms& tariff, qint64 seconds, const UsedInMonthFn& usedInMonth) {
    if (tariff.freeAllowance) {
        const qint64 used = usedInMonth(tariff.id, tariff.startDay);
        // FreeTime is converted only once the used time is known.
        const qint64 allowance = tariff.freeSeconds.Value();
        if (seconds + used <= allowance) {
            return 0;
        }
        // Only the part beyond what is left of the allowance is charged, and it is this part
        // that whole-minute charging makes up to a whole minute.
        if (used < allowance) {
            seconds = seconds + used - allowance;
        }
    }
    return ChargeByBasis(tariff.serviceBasis, tariff.servicePrice, seconds,
                         tariff.serviceWholeMinutes, tariff.serviceUnit)
        .value_or(0);
}

qint64 ServiceCharge(QStringView serviceRecord, qint64 seconds, const QString& momentText,
                     const AllowanceUsedFn& allowanceUsed) {
    return ServiceCharge(ReadTariffTerms(serviceRecord), seconds, momentText, allowanceUsed);
}

/*
 * Prices a call by its basis, then raises the result to the record's minimum.
 */
#include "tariff/TelecomCharge.h"

#include "tariff/ChargeRules.h"

qint64 TelecomCharge(const TariffTerms& tariff, qint64 seconds) {
    qint64 charge = 0;
    if (tariff.telecomBasis == ChargeBasis::PerCall) {
        // Neither the duration nor the unit plays a part here.
        charge = RoundToHundredths(tariff.telecomPrice.Value());
    } else {
        const std::optional<qint64> byBasis =
            ChargeByBasis(tariff.telecomBasis, tariff.telecomPrice, seconds,
                          tariff.telecomWholeMinutes, tariff.telecomUnit);
        // A basis the record does not know charges nothing, not even the minimum.
        if (!byBasis) {
            return 0;
        }
        charge = *byBasis;
    }
    // A charge of 3 with a minimum of 5 gives 5. A known basis with a price of 0 still costs the
    // minimum.
    return qMax(charge, tariff.telecomMinimum);
}

qint64 TelecomCharge(QStringView serviceRecord, qint64 seconds) {
    return TelecomCharge(ReadTariffTerms(serviceRecord), seconds);
}

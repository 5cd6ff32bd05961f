#include "tariff/TelecomCharge.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/ChargeRules.h"

qint64 TelecomCharge(QStringView serviceRecord, qint64 seconds) {
    const qint64 minimum = RoundToHundredths(
        PriceInHundredths(TabField(serviceRecord, ServiceField::MinTelCost)).Value());
    const TariffReal price = PriceInHundredths(TabField(serviceRecord, ServiceField::TelecomCost));
    const QString basis = TabField(serviceRecord, ServiceField::TelecomBasis);
    qint64 charge = 0;
    if (basis == u"3") {
        charge = RoundToHundredths(price.Value());
    } else {
        const std::optional<qint64> byBasis =
            ChargeByBasis(basis, price, seconds,
                          TabField(serviceRecord, ServiceField::TelecomChargeMinute) == u"1",
                          TabField(serviceRecord, ServiceField::TUnitSecs));
        // A basis the record does not know charges nothing, not even the minimum.
        if (!byBasis) {
            return 0;
        }
        charge = *byBasis;
    }
    return qMax(charge, minimum);
}

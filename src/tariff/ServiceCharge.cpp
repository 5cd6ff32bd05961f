#include "tariff/ServiceCharge.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/ChargeRules.h"
#include "tariff/TextConversions.h"

qint64 FreeAllowanceSeconds(QStringView freeTime) {
    return DurationToSeconds(QString(freeTime + u":00"));
}

qint64 ServiceCharge(QStringView serviceRecord, qint64 seconds, const QString& momentText,
                     const AllowanceUsedFn& allowanceUsed) {
    if (TabField(serviceRecord, ServiceField::FreeAllowance) == u"1") {
        const qint64 used =
            allowanceUsed(TabField(serviceRecord, ServiceField::Id), momentText,
                          BillingStartDay(TabField(serviceRecord, ServiceField::MonthStart)));
        const qint64 allowance =
            FreeAllowanceSeconds(TabFieldView(serviceRecord, ServiceField::FreeTime));
        if (seconds + used <= allowance) {
            return 0;
        }
        // Only the part beyond what is left of the allowance is charged, and it is this part
        // that whole-minute charging makes up to a whole minute.
        if (used < allowance) {
            seconds = seconds + used - allowance;
        }
    }
    const TariffReal price = PriceInHundredths(TabField(serviceRecord, ServiceField::ServiceCost));
    return ChargeByBasis(TabField(serviceRecord, ServiceField::ServiceBasis), price, seconds,
                         TabField(serviceRecord, ServiceField::ServiceChargeMinute) == u"1",
                         TabField(serviceRecord, ServiceField::SUnitSecs))
        .value_or(0);
}

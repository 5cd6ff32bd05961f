/*
 * Scans the service definitions in order for an id's tariffs, taking the start day and the free
 * seconds from the same record so that the two never mix between tariffs.
 */
#include "tariff/IdBilling.h"

#include "records/AsciiCapitals.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/ServiceCharge.h"

namespace {

std::optional<qint64> GrantedSeconds(QStringView record) {
    if (TabFieldView(record, ServiceField::FreeAllowance) != u"1") {
        return std::nullopt;
    }
    // A time that fails to convert counts as no grant, so BillingOfId goes on to the id's later
    // tariffs.
    try {
        return FreeAllowanceSeconds(TabFieldView(record, ServiceField::FreeTime));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

} // namespace

IdBilling BillingOfId(const RecordList& serviceDefs, QStringView id) {
    const QString wanted = AsciiCapitals(id);
    std::optional<IdBilling> first;
    for (int i = 0; i < serviceDefs.Count(); ++i) {
        const LineView record = serviceDefs.View(i);
        if (AsciiCapitals(TabFieldView(record, ServiceField::Id)) != wanted) {
            continue;
        }
        const IdBilling billing{BillingStartDay(TabFieldView(record, ServiceField::MonthStart)),
                                GrantedSeconds(record)};
        if (billing.allowanceSeconds) {
            return billing;
        }
        // Only the earliest match is kept, for use when no match grants free time.
        if (!first) {
            first = billing;
        }
    }
    return first.value_or(IdBilling{});
}

/*
 * Places the present moment in the month a budget counts, by reading a start day from the tariffs
 * and leaving the date arithmetic to the billing month functions.
 */
#include "timing/BudgetMonth.h"

#include "records/AsciiCapitals.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"

int IdBillingStartDay(const RecordList& serviceDefs, QStringView id) {
    const QString wanted = AsciiCapitals(id);
    // List order decides: a later tariff with the same id has no say.
    for (const LineView record : serviceDefs.Lines()) {
        if (AsciiCapitals(TabFieldView(record, ServiceField::Id)) == wanted) {
            return BillingStartDay(TabFieldView(record, ServiceField::MonthStart));
        }
    }
    return 1;
}

MonthSpan BudgetMonth(const RecordList& serviceDefs, QStringView id, const Moment& present) {
    const int startDay = id.isEmpty() ? 1 : IdBillingStartDay(serviceDefs, id);
    const Moment start = BillingMonthStart(present, startDay);
    // The end is worked out from the start's date, so the two always belong to the same month.
    return MonthSpan{start, Moment{NextBillingMonthStart(start.date, startDay), QTime(0, 0)}};
}

/*
 * Extends an id's summed run one record at a time and caches billing month starts.
 */
#include "log/AllowanceRun.h"

#include "log/MomentOrder.h"
#include "records/Errors.h"
#include "tariff/BillingMonth.h"
#include "tariff/TextConversions.h"

#include <algorithm>

bool AllowanceRun::Join(qint64 moment, QStringView duration) {
    if (moment == MomentOrder::Unreadable || (!began.empty() && moment < began.back())) {
        return false;
    }
    qint64 length = 0;
    try {
        length = DurationToSeconds(duration);
    } catch (const ConversionError&) {
        return false;
    }
    // Both lists grow only after the duration has read, so seconds stays one entry longer than
    // began: lengths 60 and 120 give 0, 60, 180.
    began.push_back(moment);
    seconds.push_back(seconds.back() + length);
    return true;
}

qint64 MonthStartKeys::KeyOf(const Moment& current, int startDay) {
    // Start days outside 0 to 31 share an end slot, as 35 and 31 do, so the start day is compared
    // too.
    MonthStart& last = starts_[static_cast<std::size_t>(std::clamp(startDay, 0, 31))];
    const qint64 day = current.date.toJulianDay();
    if (last.day != day || last.startDay != startDay) {
        last = {startDay, day, MomentOrder::KeyOf(BillingMonthStart(current, startDay))};
    }
    return last.key;
}

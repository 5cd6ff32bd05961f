#include "log/GrowingAllowance.h"

#include "log/AllowanceScan.h"
#include "log/MomentOrder.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "tariff/BillingMonth.h"
#include "tariff/TextConversions.h"

#include <algorithm>

// A record joins the run as AllowanceIndex lets it join.
void GrowingAllowance::Add(QStringView logLine) {
    const LogFieldViews fields = SplitLogFields(logLine);
    auto found = ids_.find(fields[LogField::Id]);
    if (found == ids_.end()) {
        found = ids_.emplace(fields[LogField::Id].toString(), IdRecords{}).first;
    }
    IdRecords& records = found->second;
    if (!records.beyond.empty()) {
        records.beyond.push_back(logLine.toString());
        return;
    }
    const qint64 began = MomentOrder::KeyOfLine(logLine);
    bool joins = began != MomentOrder::Unreadable &&
                 (records.began.empty() || began >= records.began.back());
    qint64 seconds = 0;
    try {
        seconds = joins ? DurationToSeconds(fields[LogField::Duration]) : 0;
    } catch (const ConversionError&) {
        joins = false;
    }
    if (!joins) {
        records.beyond.push_back(logLine.toString());
        return;
    }
    records.began.push_back(began);
    records.seconds.push_back(records.seconds.back() + seconds);
}

qint64 GrowingAllowance::MonthStartKey(const Moment& current, int startDay) {
    MonthStart& last = monthStarts_[static_cast<std::size_t>(std::clamp(startDay, 0, 31))];
    const qint64 day = current.date.toJulianDay();
    if (last.day != day || last.startDay != startDay) {
        last = {startDay, day, MomentOrder::KeyOf(BillingMonthStart(current, startDay))};
    }
    return last.key;
}

qint64 GrowingAllowance::UsedBefore(const QString& id, const Moment& current, int startDay) {
    const auto found = ids_.find(QStringView(id));
    if (found == ids_.end()) {
        return 0;
    }
    const IdRecords& records = found->second;
    const auto begin = records.began.cbegin();
    const auto stop = std::lower_bound(begin, records.began.cend(), MomentOrder::KeyOf(current));
    const auto first = std::lower_bound(begin, stop, MonthStartKey(current, startDay));
    const qint64 used = records.seconds[static_cast<std::size_t>(stop - begin)] -
                        records.seconds[static_cast<std::size_t>(first - begin)];
    if (stop != records.began.cend()) {
        return used;
    }
    AllowanceScan scan(id, current, startDay);
    for (const QString& line : records.beyond) {
        if (!scan.AddOfId(line)) {
            break;
        }
    }
    return used + scan.Used();
}

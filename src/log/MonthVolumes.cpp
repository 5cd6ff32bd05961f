/*
 * Sums the bytes of volume lines, given one at a time, into a map of groups by id and, within
 * each, of months by first day. A selection has to be set before the lines it should filter, since
 * each line is added or dropped as it comes. The sums reach the summaries at the end, matched by
 * id and first day.
 */
#include "log/MonthVolumes.h"

#include "log/CountedRows.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/IdBilling.h"

MonthVolumes::MonthVolumes(const QString& id)
    : id_(id) {
}

MonthVolumes::MonthVolumes(const QString& id, const RecordList& serviceDefs)
    : id_(id)
    , serviceDefs_(&serviceDefs) {
}

void MonthVolumes::CountOnlyRows(const RecordList& logLines, const QList<int>& selectedRows) {
    const CountedRows counted(logLines.Count(), selectedRows);
    if (!counted.SelectionMode()) {
        return;
    }
    QSet<QString> keys;
    for (const int row : counted.Selected()) {
        keys.insert(VolumeKeyOfRecord(logLines.View(row)));
    }
    // A selection that yields no keys still sets the filter, so no line counts then.
    counted_ = std::move(keys);
}

void MonthVolumes::Add(QStringView volumeLine) {
    const std::optional<VolumeRecord> record = ReadVolumeRecord(volumeLine);
    if (!record || (!id_.isEmpty() && record->id != id_) ||
        (counted_ && !counted_->contains(VolumeKeyOfLine(volumeLine).toString()))) {
        return;
    }
    Group& group = GroupOf(serviceDefs_ ? record->id : QStringView(id_));
    SessionVolume& sum = group.months[MonthOf(record->began, group.startDay)];
    sum.received += record->volume.received;
    sum.sent += record->volume.sent;
}

void MonthVolumes::AddTo(MonthSummaries& summaries) const {
    for (MonthSummary& month : summaries.months) {
        const auto group = groups_.find(month.id);
        if (group == groups_.end()) {
            continue;
        }
        const auto sum = group->second.months.find(month.first);
        // A month without a sum keeps the volume it already had.
        if (sum != group->second.months.end()) {
            month.volume = sum->second;
        }
    }
}

// Calendar months group every line under the id asked (or none), billing months under the line's
// own id, whose months begin on its tariff's day.
MonthVolumes::Group& MonthVolumes::GroupOf(QStringView id) {
    auto group = groups_.find(id);
    if (group == groups_.end()) {
        const QString key = id.toString();
        // The tariff is looked up once per id, when its group is made. Start day 1 makes the
        // months calendar months.
        const int startDay = serviceDefs_ ? BillingOfId(*serviceDefs_, key).startDay : 1;
        group = groups_.emplace(key, Group{startDay, {}}).first;
    }
    return group->second;
}

QDate MonthVolumes::MonthOf(const Moment& began, int startDay) {
    const qint64 day = began.date.toJulianDay();
    // The start day is compared too, as ids can differ in it: 10 March falls in the month from 1
    // March with day 1, but from 15 February with day 15.
    if (day != lastDay_ || startDay != lastStartDay_) {
        lastDay_ = day;
        lastStartDay_ = startDay;
        lastMonth_ = BillingMonthStart(began, startDay).date;
    }
    return lastMonth_;
}

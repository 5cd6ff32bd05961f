/*
 * Answers how many seconds an id used in its billing month before a moment. The constructor sorts
 * the rows by id into a summed run and the rows beyond it; UsedBefore subtracts two sums of the
 * run and scans the rows beyond only when every record of the run began before the moment. Each
 * question also moves the id's stored search positions, so a lookup changes the index.
 */
#include "log/AllowanceIndex.h"

#include "log/AllowanceScan.h"
#include "log/MomentOrder.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "records/TabField.h"

#include <algorithm>

namespace {

// The first of keys[0, end) not less than key, as std::lower_bound finds it, searched outward
// from near: the steps double from there, so an answer close to it takes few of them.
std::size_t LowerBoundNear(const std::vector<qint64>& keys, std::size_t end, qint64 key,
                           std::size_t near) {
    // Every key before lo is less than key, and the answer lies from lo to hi.
    std::size_t lo = 0;
    std::size_t hi = end;
    near = std::min(near, end);
    std::size_t step = 1;
    if (near < end && keys[near] < key) {
        // With keys 10, 20, 30, 40, 50, key 45 and near 1, lo goes to 2 and then 3 and hi becomes
        // 4, so the final search compares 40 alone and gives 4.
        lo = near + 1;
        while (lo + step - 1 < end && keys[lo + step - 1] < key) {
            lo += step;
            step *= 2;
        }
        hi = std::min(lo + step - 1, end);
    } else {
        hi = near;
        // Testing hi against step first keeps the unsigned difference from wrapping below zero.
        while (hi >= step && !(keys[hi - step] < key)) {
            hi -= step;
            step *= 2;
        }
        lo = hi >= step ? hi - step + 1 : 0;
    }
    const auto begin = keys.cbegin();
    const auto at = std::lower_bound(begin + static_cast<std::ptrdiff_t>(lo),
                                     begin + static_cast<std::ptrdiff_t>(hi), key);
    return static_cast<std::size_t>(at - begin);
}

} // namespace

AllowanceIndex::AllowanceIndex(const RecordList& logLines, const MomentOrder* keys)
    : AllowanceIndex(logLines, keys, 0, logLines.Count()) {
}

AllowanceIndex::AllowanceIndex(const RecordList& logLines, const MomentOrder* keys, int first,
                               int last)
    : logLines_(logLines) {
    for (int i = first; i < last; ++i) {
        const LineView line = logLines_.View(i);
        const LogFieldViews fields = SplitLogFields(line);
        auto found = ids_.find(fields[LogField::Id]);
        if (found == ids_.end()) {
            found = ids_.emplace(fields[LogField::Id].toString(), IdRecords{}).first;
        }
        IdRecords& records = found->second;
        // After one record of the id fails to join, later ones stay out even if they would fit,
        // since the scan must meet them in log order.
        if (!records.beyond.empty()) {
            records.beyond.push_back(i);
            continue;
        }
        const qint64 began = keys != nullptr ? keys->KeyAt(i) : MomentOrder::KeyOfLine(line);
        if (!records.Join(began, fields[LogField::Duration])) {
            records.beyond.push_back(i);
        }
    }
}

qint64 AllowanceIndex::UsedBefore(const QString& id, const Moment& current, int startDay) {
    const auto found = ids_.find(QStringView(id));
    if (found == ids_.end()) {
        return 0;
    }
    IdRecords& records = found->second;
    const std::size_t run = records.began.size();
    records.stop = LowerBoundNear(records.began, run, MomentOrder::KeyOf(current), records.stop);
    // Searching only up to stop keeps first from passing it.
    records.first = LowerBoundNear(records.began, records.stop,
                                   monthStarts_.KeyOf(current, startDay), records.first);
    const qint64 used = records.seconds[records.stop] - records.seconds[records.first];
    // A stop inside the run is a record that did not begin before the moment; the scan would end
    // there, so no row beyond counts.
    if (records.stop != run) {
        return used;
    }
    AllowanceScan scan(id, current, startDay);
    for (const int row : records.beyond) {
        if (!scan.AddOfId(logLines_.View(row))) {
            break;
        }
    }
    return used + scan.Used();
}

/*
 * Answers how much an id has used before a moment while lines are still being added. Add extends
 * the id's run until a record is refused, and from then on holds that id's lines as text;
 * UsedBefore subtracts two running sums and scans the held lines only when the run ends before the
 * moment. A question that nothing ended stays open until the id's next record, which decides
 * whether the answers still hold.
 */
#include "log/GrowingAllowance.h"

#include "log/AllowanceScan.h"
#include "log/MomentOrder.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "tariff/TextConversions.h"

#include <algorithm>

namespace {

// As MomentOrder::KeyOfLine reads the line.
qint64 KeyOf(const LogFieldViews& fields) {
    try {
        return MomentOrder::KeyOf(RecordMoment(fields));
    } catch (const ConversionError&) {
        return MomentOrder::Unreadable;
    }
}

} // namespace

// A record joins the run as AllowanceIndex lets it join.
void GrowingAllowance::Add(QStringView logLine) {
    Add(logLine, SplitLogFields(logLine));
}

void GrowingAllowance::Add(QStringView logLine, const LogFieldViews& fields,
                           std::optional<qint64> knownKey) {
    auto found = ids_.find(fields[LogField::Id]);
    if (found == ids_.end()) {
        found = ids_.emplace(fields[LogField::Id].toString(), IdRecords{}).first;
    }
    IdRecords& records = found->second;
    // The key is worked out only where an open question or Join needs it; otherwise the 0 is never
    // used.
    const qint64 began =
        records.open || records.beyond.empty() ? (knownKey ? *knownKey : KeyOf(fields)) : 0;
    if (records.open) {
        EndOpenQuestions(records, began);
    }
    if (!records.beyond.empty()) {
        records.beyond.push_back(logLine.toString());
        return;
    }
    if (!records.Join(began, fields[LogField::Duration])) {
        records.beyond.push_back(logLine.toString());
    }
}

// The open questions end at a record that did not begin before any of them; one that began
// before the latest of them, or whose moment does not read, would be read by it.
void GrowingAllowance::EndOpenQuestions(IdRecords& records, qint64 began) {
    // Once false, this stays false. With a question open at 10:00, a next record at 10:00 keeps
    // it, one at 09:59 clears it.
    answersHold_ = answersHold_ && began != MomentOrder::Unreadable && began >= *records.open;
    records.open.reset();
}

qint64 GrowingAllowance::UsedBefore(const QString& id, const Moment& current, int startDay) {
    auto found = ids_.find(QStringView(id));
    if (found == ids_.end()) {
        found = ids_.emplace(id, IdRecords{}).first;
    }
    IdRecords& records = found->second;
    const auto begin = records.began.cbegin();
    // A record that began exactly at the moment is left out.
    const auto stop = std::lower_bound(begin, records.began.cend(), MomentOrder::KeyOf(current));
    const auto first = std::lower_bound(begin, stop, monthStarts_.KeyOf(current, startDay));
    const qint64 used = records.seconds[static_cast<std::size_t>(stop - begin)] -
                        records.seconds[static_cast<std::size_t>(first - begin)];
    if (stop != records.began.cend()) {
        return used;
    }
    AllowanceScan scan(id, current, startDay);
    for (const QString& line : records.beyond) {
        if (!scan.AddOfId(line)) {
            return used + scan.Used();
        }
    }
    const qint64 key = MomentOrder::KeyOf(current);
    // The latest moment is enough: a record that does not begin before it begins before none of
    // the others.
    records.open = records.open ? std::max(*records.open, key) : key;
    return used + scan.Used();
}

#include "log/Recosting.h"

#include "log/AllowanceIndex.h"
#include "log/KeptTotals.h"
#include "log/MomentOrder.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/RecordBegan.h"
#include "tariff/RecordCharges.h"
#include "tariff/TariffEngine.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace {

constexpr qint64 LongestBillingMonth = MomentOrder::LongestBillingMonth;

// The fields that the allowance of later records is read from; a rebuilt line that is cut at
// 255 characters may lose some of them.
bool AllowanceFieldsKept(QStringView before, QStringView after) {
    for (const int field : {LogField::Date, LogField::Time, LogField::Duration, LogField::Id}) {
        if (TabFieldView(before, field) != TabFieldView(after, field)) {
            return false;
        }
    }
    return true;
}

// The moment of row i as its costing reads it, known from the order's key where that holds.
RecordBegan BeganAt(const LogFieldViews& fields, const CurrentYearFn& currentYear,
                    const MomentOrder* keys, int i) {
    RecordBegan began(fields[LogField::Date], fields[LogField::Time], currentYear);
    if (keys != nullptr && keys->KeyAt(i) != MomentOrder::Unreadable) {
        began.Know(MomentOrder::MomentOf(keys->KeyAt(i)));
    }
    return began;
}

// What a recost reads besides each line: the engine's year for a date without one, the moment
// order's keys where they hold, and the free allowance used before a moment; and the room that
// each rebuilt line is written in.
struct RecostReading {
    CurrentYearFn currentYear;
    const MomentOrder* keys = nullptr;
    UsedBeforeFn usedBefore;
    QString rebuilt;
};

// Builds line i in reading.rebuilt under the tariff at serviceIndex, at its moment `began`.
void BuildCostedLine(TariffEngine& engine, const LogFieldViews& fields, RecordBegan& began,
                     int serviceIndex, RecostReading& reading) {
    const RecordCharges charges = engine.Charges(
        serviceIndex, fields[LogField::Duration], [&](const QString& id, int startDay) {
            return reading.usedBefore(id, began.Allowance(), startDay);
        });
    std::array<QChar, RecordCharges::TextLength> costs;
    WriteLogRecordLine({.date = fields[LogField::Date],
                        .time = fields[LogField::Time],
                        .serviceName = fields[LogField::ServiceName],
                        .duration = fields[LogField::Duration],
                        .costs = QStringView(costs.data(), charges.WriteText(costs.data())),
                        .data = fields[LogField::Data],
                        .id = fields[LogField::Id]},
                       reading.rebuilt);
}

// Rebuilds line i under the tariff valid at its moment; returns whether the fields that the
// allowance reads came through. Only a line longer than 255 characters once rebuilt is cut.
bool RecostLine(RecordList& lines, TariffEngine& engine, LogFacts facts, int i,
                RecostReading& reading) {
    const LineView line = lines.View(i);
    const LogFieldViews fields = SplitLogFields(line);
    RecordBegan began = BeganAt(fields, reading.currentYear, reading.keys, i);
    BuildCostedLine(engine, fields, began, engine.FindValidService(fields[LogField::Id], began),
                    reading);
    // The line's view ends with the change; a line that is cut is compared after it.
    const bool cut = reading.rebuilt.size() > MaxLineLength;
    const QString before = cut ? line.toString() : QString();
    const quint64 revision = lines.Revision();
    lines.Put(i, reading.rebuilt);
    facts.totals.Replaced(revision, lines, i);
    facts.order.MomentKept(revision, lines);
    return !cut || AllowanceFieldsKept(before, lines.View(i));
}

// Whether line i holds what RecostLine would write into it, without a warning or a change of
// the engine's found tariff: a record that cannot be costed does not.
bool HoldsItsCosts(const RecordList& lines, TariffEngine& engine, int i, RecostReading& reading) {
    const LineView line = lines.View(i);
    const LogFieldViews fields = SplitLogFields(line);
    try {
        RecordBegan began = BeganAt(fields, reading.currentYear, reading.keys, i);
        const int valid = engine.ValidServiceIndex(fields[LogField::Id], began);
        BuildCostedLine(engine, fields, began, valid < 0 ? 0 : valid, reading);
    } catch (const BrevolantError&) {
        return false;
    }
    return CutToLineLength(QStringView(reading.rebuilt)) == line;
}

// The rows whose moment lies from a changed record's moment to the longest billing month after
// it, from row `from` on, merged where they meet; firstMoment is the earliest changed moment of
// the merged rows.
struct ReachedRows {
    int begin = 0;
    int end = 0;
    qint64 firstMoment = 0;
};

std::vector<ReachedRows> RowsWithin(const std::vector<ChangedRecord>& records,
                                    const MomentOrder& order, int from) {
    std::vector<ReachedRows> rows;
    for (const ChangedRecord& record : records) {
        const int begin = std::max(from, order.LowerBound(record.moment));
        const int end = order.LowerBound(record.moment + LongestBillingMonth);
        if (begin < end) {
            rows.push_back({begin, end, record.moment});
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const ReachedRows& a, const ReachedRows& b) { return a.begin < b.begin; });
    std::vector<ReachedRows> merged;
    for (const ReachedRows& next : rows) {
        if (!merged.empty() && next.begin <= merged.back().end) {
            merged.back().end = std::max(merged.back().end, next.end);
            merged.back().firstMoment = std::min(merged.back().firstMoment, next.firstMoment);
        } else {
            merged.push_back(next);
        }
    }
    return merged;
}

// Whether the record at row i, at moment `moment`, is one of the changed records, or its
// tariff's free allowance counts one of them. A record whose tariff cannot be found or read is
// recosted, so that it fails as the whole recost would.
bool Reaches(const std::vector<ChangedRecord>& records, TariffEngine& engine,
             const LogFieldViews& fields, const RecostReading& reading, int i, qint64 moment) {
    const QStringView id = fields[LogField::Id];
    for (const ChangedRecord& record : records) {
        if (record.moment == moment && record.id == id) {
            return true;
        }
    }
    try {
        RecordBegan began = BeganAt(fields, reading.currentYear, reading.keys, i);
        const int valid = engine.ValidServiceIndex(id, began);
        const TariffTerms& tariff = engine.TermsAt(valid < 0 ? 0 : valid);
        if (!tariff.freeAllowance) {
            return false;
        }
        const qint64 monthStart =
            MomentOrder::KeyOf(BillingMonthStart(MomentOrder::MomentOf(moment), tariff.startDay));
        return std::any_of(records.cbegin(), records.cend(), [&](const ChangedRecord& record) {
            return record.id == tariff.id && monthStart <= record.moment && record.moment < moment;
        });
    } catch (const BrevolantError&) {
        return true;
    }
}

// The order's keys where they hold, after the order has read the lines again when asked to.
const MomentOrder* KeysOf(const RecordList& lines, MomentOrder& order, bool readAgain) {
    if (readAgain && !order.KeysHold(lines)) {
        order.InOrder(lines);
    }
    return order.KeysHold(lines) ? &order : nullptr;
}

} // namespace

void RecostedLine(TariffEngine& engine, QStringView line, RecordBegan& began, int serviceIndex,
                  const UsedBeforeFn& usedBefore, QString& rebuilt) {
    RecostedLine(engine, SplitLogFields(line), began, serviceIndex, usedBefore, rebuilt);
}

void RecostedLine(TariffEngine& engine, const LogFieldViews& fields, RecordBegan& began,
                  int serviceIndex, const UsedBeforeFn& usedBefore, QString& rebuilt) {
    RecostReading reading{engine.CurrentYear(), nullptr, usedBefore, std::move(rebuilt)};
    BuildCostedLine(engine, fields, began, serviceIndex, reading);
    reading.rebuilt.truncate(CutToLineLength(QStringView(reading.rebuilt)).size());
    rebuilt = std::move(reading.rebuilt);
}

// The allowance index is built at the first record that has an allowance, and again after a
// rebuilt line lost one of the fields that the allowance reads. A moment order out of step is
// read again where its reading costs no more than the recost reads anyway: when most of the
// log is recosted, and when the allowance index reads every line.
void RecostLines(RecordList& lines, TariffEngine& engine, LogFacts facts, int position) {
    std::optional<AllowanceIndex> allowance;
    RecostReading reading{
        engine.CurrentYear(),
        KeysOf(lines, facts.order, qint64{lines.Count() - position} * 2 >= lines.Count()),
        {},
        {}};
    reading.usedBefore = [&](const QString& id, const Moment& current, int startDay) {
        if (!allowance) {
            reading.keys = KeysOf(lines, facts.order, true);
            allowance.emplace(lines, reading.keys);
        }
        return allowance->UsedBefore(id, current, startDay);
    };
    for (int i = position; i < lines.Count(); ++i) {
        if (!RecostLine(lines, engine, facts, i, reading)) {
            allowance.reset();
        }
    }
}

// The allowance of a reached record counts records from the start of its billing month, which
// lies less than the longest billing month before the earliest changed moment of its rows.
int RecostReachable(RecordList& lines, TariffEngine& engine, LogFacts facts, LogChanges changes) {
    std::vector<ReachedRows> reached = RowsWithin(changes.records, facts.order, changes.from);
    std::optional<AllowanceIndex> allowance;
    std::size_t k = 0;
    RecostReading reading{
        engine.CurrentYear(), facts.order.KeysHold(lines) ? &facts.order : nullptr, {}, {}};
    reading.usedBefore = [&](const QString& id, const Moment& current, int startDay) {
        if (!allowance) {
            const ReachedRows& rows = reached[k];
            allowance.emplace(lines, reading.keys,
                              facts.order.LowerBound(rows.firstMoment - LongestBillingMonth),
                              rows.end);
        }
        return allowance->UsedBefore(id, current, startDay);
    };
    int i = reached.empty() ? 0 : reached.front().begin;
    int lastRebuilt = -1;
    while (k < reached.size()) {
        i = std::max(i, reached[k].begin);
        if (i >= reached[k].end) {
            ++k;
            allowance.reset();
            continue;
        }
        const qint64 moment = facts.order.KeyAt(i);
        const LogFieldViews fields = SplitLogFields(lines.View(i));
        if (!Reaches(changes.records, engine, fields, reading, i, moment)) {
            ++i;
            continue;
        }
        lastRebuilt = i;
        // Kept apart from the line, which the recost may rewrite.
        const QString id = fields[LogField::Id].toString();
        if (!RecostLine(lines, engine, facts, i, reading)) {
            // The lost Id is a record taken out and the one left a record placed.
            changes.records.push_back({id, moment});
            changes.records.push_back({TabField(lines.Get(i), LogField::Id), moment});
            reached = RowsWithin(changes.records, facts.order, i + 1);
            k = 0;
            allowance.reset();
        }
        ++i;
    }
    return lastRebuilt;
}

// On a log in order the allowance of the records from begin on counts records from the start of
// the billing month of row begin's moment on; out of order, anywhere before them.
int FirstCostedRow(const RecordList& lines, TariffEngine& engine, MomentOrder& order, int begin,
                   int end) {
    const bool inOrder = order.InOrder(lines);
    std::optional<AllowanceIndex> allowance;
    RecostReading reading{engine.CurrentYear(), order.KeysHold(lines) ? &order : nullptr, {}, {}};
    reading.usedBefore = [&](const QString& id, const Moment& current, int startDay) {
        if (!allowance) {
            if (inOrder && begin < end) {
                allowance.emplace(lines, reading.keys,
                                  order.LowerBound(order.KeyAt(begin) - LongestBillingMonth), end);
            } else {
                allowance.emplace(lines, reading.keys);
            }
        }
        return allowance->UsedBefore(id, current, startDay);
    };
    for (int i = end - 1; i >= begin; --i) {
        if (!HoldsItsCosts(lines, engine, i, reading)) {
            return i + 1;
        }
    }
    return begin;
}

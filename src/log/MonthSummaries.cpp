#include "log/MonthSummaries.h"

#include "log/CountedRows.h"
#include "log/VolumeLog.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/IdBilling.h"
#include "tariff/TextConversions.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace {

struct MonthSums {
    int sessions = 0;
    TotalsSum sum;
    qint64 usedSeconds = 0;
    SessionVolume volume;
    // The first and last rows that add to the month, and whether the month was summarized
    // before the last change and stands as it was.
    int firstRow = 0;
    int lastRow = 0;
    bool kept = false;
};

// The months of one id, or of every id for calendar months.
struct MonthGroup {
    IdBilling billing;
    std::map<QDate, MonthSums> months;
};

// The group that a row's record adds to (its id for billing months), or nothing when the record
// is of another id than the one asked; throws ConversionError when its moment or Duration does
// not read. The figures of a line written as the program writes it are read with its fields,
// once for both its month and its sums.
struct RowRecord {
    QStringView id;
    Moment began;
    qint64 seconds = 0;
    std::optional<TotalsSum::PlainFigures> figures;
};

std::optional<RowRecord> ReadRow(QStringView line, const QString& askedId) {
    const LogFieldViews fields = SplitLogFields(line);
    const QStringView id = fields[LogField::Id];
    if (!askedId.isEmpty() && id != askedId) {
        return std::nullopt;
    }
    const std::optional<TotalsSum::PlainFigures> figures = TotalsSum::PlainFiguresOf(fields);
    const Moment began = RecordMoment(fields);
    return RowRecord{id, began,
                     figures ? figures->seconds : DurationToSeconds(fields[LogField::Duration]),
                     figures};
}

// Between the group's first and last counted months (or the month of `through`, whichever is
// later), every month in order.
void ListGroup(const QString& id, const MonthGroup& group, bool billing, const QDate& through,
               std::vector<MonthSummary>& out) {
    const int startDay = group.billing.startDay;
    const auto throughMonth = [&]() -> std::optional<QDate> {
        if (!through.isValid()) {
            return std::nullopt;
        }
        return BillingMonthStart(Moment{through, QTime(0, 0)}, startDay).date;
    }();
    std::optional<QDate> firstCounted;
    std::optional<QDate> lastCounted;
    for (const auto& [month, sums] : group.months) {
        if (sums.sessions > 0) {
            firstCounted = firstCounted.value_or(month);
            lastCounted = month;
        }
    }
    const std::optional<QDate> first = firstCounted ? firstCounted : throughMonth;
    if (!first) {
        return;
    }
    QDate last = lastCounted.value_or(*first);
    if (throughMonth && *throughMonth > last) {
        last = *throughMonth;
    }
    for (QDate month = *first; month <= last; month = NextBillingMonthStart(month, startDay)) {
        MonthSummary summary;
        summary.billing = billing;
        summary.id = id;
        summary.first = month;
        summary.end = NextBillingMonthStart(month, startDay);
        summary.allowanceSeconds = group.billing.allowanceSeconds;
        const auto found = group.months.find(month);
        if (found != group.months.end()) {
            summary.sessions = found->second.sessions;
            summary.sum = found->second.sum;
            summary.usedSeconds = found->second.usedSeconds;
            summary.volume = found->second.volume;
            summary.firstRow = found->second.firstRow;
            summary.endRow = found->second.lastRow + 1;
        }
        out.push_back(summary);
    }
}

} // namespace

// The sums of every month of the last count's query.
struct KeptMonthSummaries::Sums {
    bool billing = false;
    QString id;
    bool selection = false;
    quint64 serviceDefsRevision = 0;
    // The volumes summed over the lines, and their revision and the lines' at the count.
    const VolumeLog* volumes = nullptr;
    const RecordList* lines = nullptr;
    quint64 volumeRevision = 0;
    quint64 volumeReadings = 0;
    quint64 linesRevision = 0;
    std::map<QString, MonthGroup, std::less<>> groups;
    QList<int> unreadableRows;

    // The first day of the billing month of a moment, which its day alone decides: the month
    // last found for each start day is kept, as the records of one day share it.
    QDate MonthOf(const Moment& began, int startDay) {
        MonthOfDay& last = monthOfDay[static_cast<std::size_t>(std::clamp(startDay, 0, 31))];
        const qint64 day = began.date.toJulianDay();
        if (last.day != day || last.startDay != startDay) {
            last = {startDay, day, BillingMonthStart(began, startDay).date};
        }
        return last.month;
    }

private:
    struct MonthOfDay {
        int startDay = 0;
        qint64 day = -1;
        QDate month;
    };
    std::array<MonthOfDay, 32> monthOfDay{};
};

KeptMonthSummaries::KeptMonthSummaries() = default;
KeptMonthSummaries::~KeptMonthSummaries() = default;

std::unique_ptr<KeptMonthSummaries::Sums>
KeptMonthSummaries::NewSums(const MonthQuery& query, bool billing, quint64 serviceDefsRevision,
                            const BillingOfFn& billingOf) {
    auto sums = std::make_unique<Sums>();
    sums->billing = billing;
    sums->id = query.id;
    sums->selection = !query.selectedRows.isEmpty();
    sums->serviceDefsRevision = serviceDefsRevision;
    // Calendar months have one group, which is listed even without a counted session when the
    // months run on to a day; billing months have one for each id, and so does the asked id.
    if (!billing || !query.id.isEmpty()) {
        sums->groups.emplace(query.id, MonthGroup{billingOf(query.id), {}});
    }
    return sums;
}

MonthSummaries KeptMonthSummaries::Summarize(const RecordList& logLines, const MonthQuery& query,
                                             bool billing, quint64 serviceDefsRevision,
                                             const BillingOfFn& billingOf,
                                             const ChangedRows& changed, bool inOrder,
                                             const VolumeLog* volumes) {
    // A selection counts rows by their numbers, which a change moves: counted anew.
    const bool volumesHold = sums_ && sums_->volumes == volumes &&
                             (!volumes || (sums_->volumeReadings == volumes->Readings() &&
                                           (sums_->volumeRevision == volumes->VolumeRevision() ||
                                            sums_->linesRevision != logLines.Revision())));
    const bool reusable = sums_ && inOrder && !sums_->selection && query.selectedRows.isEmpty() &&
                          sums_->billing == billing && sums_->id == query.id &&
                          sums_->serviceDefsRevision == serviceDefsRevision && volumesHold;
    const int count = logLines.Count();
    RowSpan rows{0, count};
    RowSpan changedRows{0, count};
    if (reusable) {
        changedRows.from = changed.FirstIn(count);
        changedRows.end = changed.EndIn(count);
        rows = KeepUnchanged(logLines, changed, changedRows, *sums_);
    } else {
        sums_ = NewSums(query, billing, serviceDefsRevision, billingOf);
        sums_->volumes = volumes;
    }
    sums_->volumeRevision = volumes ? volumes->VolumeRevision() : 0;
    sums_->volumeReadings = volumes ? volumes->Readings() : 0;
    sums_->linesRevision = logLines.Revision();
    sums_->lines = &logLines;
    const CountedRows counted(count, query.selectedRows);
    AddRows(logLines, counted, billingOf, rows, changedRows, *sums_);
    return Listed(*sums_, query);
}

MonthSummaries KeptMonthSummaries::Listed(const Sums& sums, const MonthQuery& query) {
    MonthSummaries result;
    result.unreadableRows = sums.unreadableRows;
    const bool oneAsked = !sums.billing || !query.id.isEmpty();
    for (const auto& [id, group] : sums.groups) {
        const bool asked = oneAsked && id == query.id;
        const bool anyCounted =
            std::any_of(group.months.cbegin(), group.months.cend(),
                        [](const auto& month) { return month.second.sessions > 0; });
        if (anyCounted || asked) {
            ListGroup(id, group, sums.billing, query.through, result.months);
        }
    }
    std::stable_sort(
        result.months.begin(), result.months.end(),
        [](const MonthSummary& a, const MonthSummary& b) { return a.first < b.first; });
    return result;
}

// A month that held a changed row before the change, or holds one after it, is summed again
// whole from its first row, since its sums add row by row in the order of the rows; every other
// month keeps its sums, and its rows after the change move by the change's shift.
KeptMonthSummaries::RowSpan KeptMonthSummaries::KeepUnchanged(const RecordList& logLines,
                                                              const ChangedRows& changed,
                                                              RowSpan changedRows, Sums& sums) {
    const int first = changedRows.from;
    const int lastBefore = changed.LastBefore();
    std::map<QString, std::vector<QDate>> reached;
    for (int row = changedRows.from; row < changedRows.end; ++row) {
        try {
            const auto record = ReadRow(logLines.View(row), sums.id);
            if (!record) {
                continue;
            }
            const auto group = sums.groups.find(sums.billing ? record->id.toString() : sums.id);
            if (group != sums.groups.end()) {
                reached[group->first].push_back(
                    BillingMonthStart(record->began, group->second.billing.startDay).date);
            }
        } catch (const ConversionError&) {
            // An unreadable row is in no month.
        }
    }
    RowSpan rows = changedRows;
    for (auto& [id, group] : sums.groups) {
        const std::vector<QDate>& reachedMonths = reached[id];
        for (auto month = group.months.begin(); month != group.months.end();) {
            MonthSums& kept = month->second;
            const bool held = kept.firstRow <= lastBefore && kept.lastRow >= first;
            if (held || std::find(reachedMonths.cbegin(), reachedMonths.cend(), month->first) !=
                            reachedMonths.cend()) {
                if (kept.firstRow < first || kept.firstRow > lastBefore) {
                    rows.from = std::min(rows.from, changed.Moved(kept.firstRow));
                }
                if (kept.lastRow < first || kept.lastRow > lastBefore) {
                    rows.end = std::max(rows.end, changed.Moved(kept.lastRow) + 1);
                }
                month = group.months.erase(month);
                continue;
            }
            kept.firstRow = changed.Moved(kept.firstRow);
            kept.lastRow = changed.Moved(kept.lastRow);
            kept.kept = true;
            ++month;
        }
    }
    QList<int>& unreadable = sums.unreadableRows;
    unreadable.removeIf([&](int row) { return row >= first && row <= lastBefore; });
    for (int& row : unreadable) {
        row = changed.Moved(row);
    }
    return rows;
}

// Only the changed rows are added to the unreadable ones, in their places.
void KeptMonthSummaries::AddRows(const RecordList& logLines, const CountedRows& counted,
                                 const BillingOfFn& billingOf, RowSpan rows, RowSpan changedRows,
                                 Sums& sums) {
    QList<int> unreadable;
    for (int row = rows.from; row < rows.end; ++row) {
        const bool counts = counted.Counts(row);
        if (!AddRow(row, logLines.View(row), counts, billingOf, sums) && counts &&
            row >= changedRows.from && row < changedRows.end) {
            unreadable.append(row);
        }
    }
    QList<int>& all = sums.unreadableRows;
    const auto place = std::lower_bound(all.begin(), all.end(), changedRows.from) - all.begin();
    all.insert(place, unreadable.size(), 0);
    std::copy(unreadable.cbegin(), unreadable.cend(), all.begin() + place);
}

// Every readable record of a group adds to its month's used time, a counted one also to the
// sessions and sums, in the order of the rows; a row of a kept month adds nothing.
bool KeptMonthSummaries::AddRow(int row, QStringView line, bool counts,
                                const BillingOfFn& billingOf, Sums& sums) {
    std::optional<RowRecord> record;
    try {
        record = ReadRow(line, sums.id);
    } catch (const ConversionError&) {
        return false;
    }
    if (!record) {
        return true;
    }
    auto& groups = sums.groups;
    auto place = sums.billing ? groups.find(record->id) : groups.find(sums.id);
    if (place == groups.end()) {
        const QString groupId = record->id.toString();
        place = groups.emplace(groupId, MonthGroup{billingOf(groupId), {}}).first;
    }
    MonthGroup& group = place->second;
    const QDate month = sums.MonthOf(record->began, group.billing.startDay);
    const auto [entry, added] = group.months.try_emplace(month);
    MonthSums& monthSums = entry->second;
    if (added) {
        monthSums.firstRow = row;
    } else if (monthSums.kept) {
        return true;
    }
    monthSums.lastRow = row;
    monthSums.usedSeconds += record->seconds;
    if (counts) {
        ++monthSums.sessions;
        monthSums.sum.Add(line, record->figures);
        if (sums.volumes) {
            const SessionVolume volume =
                sums.volumes->OfRecord(*sums.lines, row).value_or(SessionVolume{});
            monthSums.volume.received += volume.received;
            monthSums.volume.sent += volume.sent;
        }
    }
    return true;
}

MonthLineSummaries::MonthLineSummaries(const QString& id)
    : MonthLineSummaries(id, false, 0, [](const QString&) { return IdBilling{}; }) {
}

MonthLineSummaries::MonthLineSummaries(const QString& id, const RecordList& serviceDefs)
    : MonthLineSummaries(id, true, serviceDefs.Revision(), [&serviceDefs](const QString& asked) {
        return BillingOfId(serviceDefs, asked);
    }) {
}

MonthLineSummaries::MonthLineSummaries(const QString& id, bool billing, quint64 serviceDefsRevision,
                                       KeptMonthSummaries::BillingOfFn billingOf)
    : billingOf_(std::move(billingOf)) {
    query_.id = id;
    sums_ = KeptMonthSummaries::NewSums(query_, billing, serviceDefsRevision, billingOf_);
}

MonthLineSummaries::~MonthLineSummaries() = default;

// The rows are added as AddRows adds the whole log's, which a failing sum ends.
void MonthLineSummaries::Add(QStringView line) {
    const int row = rows_++;
    if (error_) {
        return;
    }
    try {
        if (!KeptMonthSummaries::AddRow(row, line, true, billingOf_, *sums_)) {
            sums_->unreadableRows.append(row);
        }
    } catch (const ConversionError& failed) {
        error_ = failed;
    }
}

MonthSummaries MonthLineSummaries::Summaries() const {
    if (error_) {
        throw *error_;
    }
    return KeptMonthSummaries::Listed(*sums_, query_);
}

qint64 MonthSummary::FreeUsed() const {
    return allowanceSeconds ? std::min(usedSeconds, *allowanceSeconds) : 0;
}

qint64 MonthSummary::FreeLeft() const {
    return allowanceSeconds ? std::max<qint64>(*allowanceSeconds - usedSeconds, 0) : 0;
}

QString MonthSummary::Label() const {
    return first.toString(billing ? u"yyyy-MM-dd" : u"yyyy-MM");
}

QDate PeriodEnd(const RecordList& logLines, const QDate& today) {
    if (logLines.Count() == 0) {
        return today;
    }
    try {
        const QDate last = RecordMoment(logLines.View(logLines.Count() - 1)).date;
        const QDate thisMonth(today.year(), today.month(), 1);
        return last < thisMonth ? last : today;
    } catch (const ConversionError&) {
        return today;
    }
}

std::vector<MonthSummary> LastMonths(const std::vector<MonthSummary>& months, int count) {
    const auto kept = std::min(months.size(), static_cast<size_t>(std::max(count, 0)));
    return {months.end() - static_cast<std::ptrdiff_t>(kept), months.end()};
}

MonthSummaries KeptMonthSummaries::Calendar(const RecordList& logLines, const MonthQuery& query,
                                            const ChangedRows& changed, bool inOrder,
                                            const VolumeLog* volumes) {
    return Summarize(
        logLines, query, false, 0, [](const QString&) { return IdBilling{}; }, changed, inOrder,
        volumes);
}

MonthSummaries KeptMonthSummaries::Billing(const RecordList& logLines,
                                           const RecordList& serviceDefs, const MonthQuery& query,
                                           const ChangedRows& changed, bool inOrder,
                                           const VolumeLog* volumes) {
    return Summarize(
        logLines, query, true, serviceDefs.Revision(),
        [&serviceDefs](const QString& id) { return BillingOfId(serviceDefs, id); }, changed,
        inOrder, volumes);
}

MonthSummaries SummarizeCalendarMonths(const RecordList& logLines, const MonthQuery& query,
                                       const VolumeLog* volumes) {
    return KeptMonthSummaries().Calendar(logLines, query, {}, false, volumes);
}

MonthSummaries SummarizeBillingMonths(const RecordList& logLines, const RecordList& serviceDefs,
                                      const MonthQuery& query, const VolumeLog* volumes) {
    return KeptMonthSummaries().Billing(logLines, serviceDefs, query, {}, false, volumes);
}

#include "log/MonthSummaries.h"

#include "log/CountedRows.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/IdBilling.h"
#include "tariff/TextConversions.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <map>

namespace {

struct MonthSums {
    int sessions = 0;
    TotalsSum sum;
    qint64 usedSeconds = 0;
    // The first row that adds to the month, and whether the month was summarized before the
    // last change and stands as it was.
    int firstRow = 0;
    bool kept = false;
};

// The months of one id, or of every id for calendar months.
struct MonthGroup {
    IdBilling billing;
    std::map<QDate, MonthSums> months;
};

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
    std::map<QString, MonthGroup> groups;
    QList<int> unreadableRows;
};

KeptMonthSummaries::KeptMonthSummaries() = default;
KeptMonthSummaries::~KeptMonthSummaries() = default;

MonthSummaries KeptMonthSummaries::Summarize(const RecordList& logLines, const MonthQuery& query,
                                             bool billing, quint64 serviceDefsRevision,
                                             const BillingOfFn& billingOf, int firstChanged,
                                             bool inOrder) {
    // A selection counts rows by their numbers, which a change moves: counted anew.
    const bool reusable = sums_ && inOrder && !sums_->selection && query.selectedRows.isEmpty() &&
                          sums_->billing == billing && sums_->id == query.id &&
                          sums_->serviceDefsRevision == serviceDefsRevision;
    int from = 0;
    const int keptUntil = std::clamp(firstChanged, 0, logLines.Count());
    if (reusable) {
        // The rows before the change keep their months; from each group's month that holds its
        // last row before the change on, where the change can add, the months are summed again.
        from = keptUntil;
        for (auto& [id, group] : sums_->groups) {
            auto month = group.months.end();
            while (month != group.months.begin() &&
                   std::prev(month)->second.firstRow >= keptUntil) {
                --month;
            }
            if (month != group.months.begin()) {
                --month;
                from = std::min(from, month->second.firstRow);
            }
            group.months.erase(month, group.months.end());
            for (auto& [first, kept] : group.months) {
                kept.kept = true;
            }
        }
        QList<int>& unreadable = sums_->unreadableRows;
        unreadable.erase(std::lower_bound(unreadable.begin(), unreadable.end(), from),
                         unreadable.end());
    } else {
        sums_ = std::make_unique<Sums>();
        sums_->billing = billing;
        sums_->id = query.id;
        sums_->selection = !query.selectedRows.isEmpty();
        sums_->serviceDefsRevision = serviceDefsRevision;
        // Calendar months have one group, which is listed even without a counted session when
        // the months run on to a day; billing months have one for each id, and so does the
        // asked id.
        if (!billing || !query.id.isEmpty()) {
            sums_->groups.emplace(query.id, MonthGroup{billingOf(query.id), {}});
        }
    }
    const CountedRows counted(logLines.Count(), query.selectedRows);
    AddRows(logLines, counted, billingOf, from, reusable ? keptUntil : 0, *sums_);

    MonthSummaries result;
    result.unreadableRows = sums_->unreadableRows;
    const bool oneAsked = !billing || !query.id.isEmpty();
    for (const auto& [id, group] : sums_->groups) {
        const bool asked = oneAsked && id == query.id;
        const bool anyCounted =
            std::any_of(group.months.cbegin(), group.months.cend(),
                        [](const auto& month) { return month.second.sessions > 0; });
        if (anyCounted || asked) {
            ListGroup(id, group, billing, query.through, result.months);
        }
    }
    std::stable_sort(
        result.months.begin(), result.months.end(),
        [](const MonthSummary& a, const MonthSummary& b) { return a.first < b.first; });
    return result;
}

// Every readable record of a group adds to its month's used time, a counted one also to the
// sessions and sums, in the order of the rows. A row before keptUntil adds only to a month that
// was not kept.
void KeptMonthSummaries::AddRows(const RecordList& logLines, const CountedRows& counted,
                                 const BillingOfFn& billingOf, int from, int keptUntil,
                                 Sums& sums) {
    auto& groups = sums.groups;
    for (int row = from; row < logLines.Count(); ++row) {
        const QStringView line = logLines.View(row);
        const QStringView id = TabFieldView(line, LogField::Id);
        if (!sums.id.isEmpty() && id != sums.id) {
            continue;
        }
        Moment began;
        qint64 seconds = 0;
        try {
            began = RecordMoment(line);
            seconds = DurationToSeconds(TabFieldView(line, LogField::Duration));
        } catch (const ConversionError&) {
            if (counted.Counts(row)) {
                sums.unreadableRows.append(row);
            }
            continue;
        }
        const QString groupId = sums.billing ? id.toString() : sums.id;
        auto place = groups.find(groupId);
        if (place == groups.end()) {
            place = groups.emplace(groupId, MonthGroup{billingOf(groupId), {}}).first;
        }
        MonthGroup& group = place->second;
        const QDate month = BillingMonthStart(began, group.billing.startDay).date;
        const auto [entry, added] = group.months.try_emplace(month);
        MonthSums& monthSums = entry->second;
        if (added) {
            monthSums.firstRow = row;
        } else if (monthSums.kept && row < keptUntil) {
            continue;
        }
        monthSums.usedSeconds += seconds;
        if (counted.Counts(row)) {
            ++monthSums.sessions;
            monthSums.sum.Add(line);
        }
    }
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

std::vector<MonthSummary> LastMonths(const std::vector<MonthSummary>& months, int count) {
    const auto kept = std::min(months.size(), static_cast<size_t>(std::max(count, 0)));
    return {months.end() - static_cast<std::ptrdiff_t>(kept), months.end()};
}

MonthSummaries KeptMonthSummaries::Calendar(const RecordList& logLines, const MonthQuery& query,
                                            int firstChanged, bool inOrder) {
    return Summarize(
        logLines, query, false, 0, [](const QString&) { return IdBilling{}; }, firstChanged,
        inOrder);
}

MonthSummaries KeptMonthSummaries::Billing(const RecordList& logLines,
                                           const RecordList& serviceDefs, const MonthQuery& query,
                                           int firstChanged, bool inOrder) {
    return Summarize(
        logLines, query, true, serviceDefs.Revision(),
        [&serviceDefs](const QString& id) { return BillingOfId(serviceDefs, id); }, firstChanged,
        inOrder);
}

MonthSummaries SummarizeCalendarMonths(const RecordList& logLines, const MonthQuery& query) {
    return KeptMonthSummaries().Calendar(logLines, query, 0, false);
}

MonthSummaries SummarizeBillingMonths(const RecordList& logLines, const RecordList& serviceDefs,
                                      const MonthQuery& query) {
    return KeptMonthSummaries().Billing(logLines, serviceDefs, query, 0, false);
}

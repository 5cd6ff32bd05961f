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
};

// The months of one id, or of every id for calendar months.
struct MonthGroup {
    IdBilling billing;
    std::map<QDate, MonthSums> months;
    std::optional<QDate> firstCounted;
    std::optional<QDate> lastCounted;
};

using BillingOfFn = std::function<IdBilling(const QString& id)>;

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
    const std::optional<QDate> first = group.firstCounted ? group.firstCounted : throughMonth;
    if (!first) {
        return;
    }
    QDate last = group.lastCounted.value_or(*first);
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

// One pass: every readable record of the group adds to its month's used time, a counted one
// also to the sessions and sums.
MonthSummaries Summarize(const RecordList& logLines, const MonthQuery& query, bool billing,
                         const BillingOfFn& billingOf) {
    const CountedRows counted(logLines.Count(), query.selectedRows);
    // Calendar months have one group, which is listed even without a counted session when the
    // months run on to a day; billing months have one for each id, and so does the asked id.
    const bool oneAsked = !billing || !query.id.isEmpty();
    std::map<QString, MonthGroup> groups;
    if (oneAsked) {
        groups.emplace(query.id, MonthGroup{billingOf(query.id), {}, {}, {}});
    }
    MonthSummaries result;
    for (int row = 0; row < logLines.Count(); ++row) {
        const QString& line = logLines.Get(row);
        const QStringView id = TabFieldView(line, LogField::Id);
        if (!query.id.isEmpty() && id != query.id) {
            continue;
        }
        Moment began;
        qint64 seconds = 0;
        try {
            began = RecordMoment(line);
            seconds = DurationToSeconds(TabFieldView(line, LogField::Duration));
        } catch (const ConversionError&) {
            if (counted.Counts(row)) {
                result.unreadableRows.append(row);
            }
            continue;
        }
        const QString groupId = billing ? id.toString() : query.id;
        auto place = groups.find(groupId);
        if (place == groups.end()) {
            place = groups.emplace(groupId, MonthGroup{billingOf(groupId), {}, {}, {}}).first;
        }
        MonthGroup& group = place->second;
        const QDate month = BillingMonthStart(began, group.billing.startDay).date;
        MonthSums& sums = group.months[month];
        sums.usedSeconds += seconds;
        if (counted.Counts(row)) {
            ++sums.sessions;
            sums.sum.Add(line);
            group.firstCounted = std::min(group.firstCounted.value_or(month), month);
            group.lastCounted = std::max(group.lastCounted.value_or(month), month);
        }
    }
    for (const auto& [id, group] : groups) {
        const bool asked = oneAsked && id == query.id;
        if (group.firstCounted || asked) {
            ListGroup(id, group, billing, query.through, result.months);
        }
    }
    std::stable_sort(
        result.months.begin(), result.months.end(),
        [](const MonthSummary& a, const MonthSummary& b) { return a.first < b.first; });
    return result;
}

} // namespace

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

MonthSummaries SummarizeCalendarMonths(const RecordList& logLines, const MonthQuery& query) {
    return Summarize(logLines, query, false, [](const QString&) { return IdBilling{}; });
}

MonthSummaries SummarizeBillingMonths(const RecordList& logLines, const RecordList& serviceDefs,
                                      const MonthQuery& query) {
    return Summarize(logLines, query, true,
                     [&serviceDefs](const QString& id) { return BillingOfId(serviceDefs, id); });
}

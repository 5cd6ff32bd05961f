/*
 * Measures budgets against their months in one pass over the log. The constructor settles which
 * budgets count and opens a running sum for each, Add feeds every log line to all of those sums,
 * and Statuses turns what they hold into measures with projections. Statuses reflects only the
 * lines added before it, so the whole log has to go through Add first.
 */
#include "timing/BudgetStatus.h"

#include "log/VolumeUse.h"
#include "records/AsciiCapitals.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "timing/BudgetMonth.h"
#include "timing/BudgetWarnings.h"

#include <QSet>
#include <algorithm>

bool BudgetStatus::Crossed() const {
    return std::any_of(measures.begin(), measures.end(),
                       [](const MeasureStatus& status) { return status.Crossed(); });
}

BudgetStatusSums::BudgetStatusSums(const Settings& settings, const RecordList& serviceDefs,
                                   const Moment& present, const std::optional<QString>& onlyId)
    : present_(present) {
    QStringList ids;
    // The empty id stands for all services and goes first; asking for one id leaves it out.
    if (!onlyId) {
        ids.append(QString());
    }
    QSet<QString> seen;
    for (const LineView record : serviceDefs.Lines()) {
        const QString id = TabField(record, ServiceField::Id);
        // The set holds ids in capitals, so tariffs "Isp" and "ISP" give one budget, spelled as
        // the first of them.
        if (!id.isEmpty() && !seen.contains(AsciiCapitals(id)) &&
            (!onlyId || AsciiCapitals(id) == AsciiCapitals(*onlyId))) {
            seen.insert(AsciiCapitals(id));
            ids.append(id);
        }
    }
    for (const QString& id : ids) {
        const BudgetLimit limit = settings.Budget(id);
        if (limit.IsSet()) {
            const MonthSpan month = BudgetMonth(serviceDefs, id, present);
            budgets_.push_back({id, limit, month, MonthSpendingSum(month.start, id, present)});
        }
    }
}

void BudgetStatusSums::Add(QStringView logLine) {
    // One record may count both for all services and for its own id, so no budget ends the loop.
    for (Watched& budget : budgets_) {
        budget.spent.Add(logLine);
    }
}

std::vector<BudgetStatus> BudgetStatusSums::Statuses(const VolumeUse& volumes) const {
    std::vector<BudgetStatus> statuses;
    for (const Watched& budget : budgets_) {
        BudgetStatus status{budget.id, budget.month, {}};
        const auto measure = [&](UseMeasure kind, quint64 used, quint64 limit) {
            // A limit of 0 means none is set, and its measure is left out.
            if (limit > 0) {
                status.measures.push_back(
                    {kind, used, limit, ProjectedUse(used, budget.month, present_),
                     DailyAllowance(used, limit, budget.month, present_).value_or(0)});
            }
        };
        const TotalsSum& spent = budget.spent.Sum();
        measure(UseMeasure::Money, UseCount(spent.GrandTotal()), UseCount(budget.limit.money));
        measure(UseMeasure::Time, UseCount(spent.Seconds()), UseCount(budget.limit.seconds));
        // Tested before the call, since the argument would otherwise query the volumes even for a
        // budget without a cap.
        if (budget.limit.bytes > 0) {
            measure(UseMeasure::Volume, volumes.BytesSince(budget.month.start, budget.id),
                    budget.limit.bytes);
        }
        statuses.push_back(std::move(status));
    }
    return statuses;
}

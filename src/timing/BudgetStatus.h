#pragma once

#include "log/MonthProjection.h"
#include "log/MonthSpending.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"
#include "timing/Settings.h"

#include <QString>
#include <optional>
#include <vector>

class VolumeUse;

// One limit of a budget at the present moment: what its month has used, the limit, the use
// projected to the month's end and what each remaining day may use (MonthProjection.h).
struct MeasureStatus {
    UseMeasure measure = UseMeasure::Money;
    quint64 used = 0;
    quint64 limit = 0;
    quint64 projected = 0;
    quint64 perDay = 0;

    bool Crossed() const { return used >= limit; }
    QString AllowanceText() const { return DailyAllowanceText(measure, perDay, Crossed()); }
};

// A budget with the limits it sets, in the order money, time, volume; an empty id is the budget
// of all services.
struct BudgetStatus {
    QString id;
    MonthSpan month;
    std::vector<MeasureStatus> measures;

    bool Crossed() const;
};

// The budgets of the settings against their months at the present moment, from a log read once
// as a stream, so that what is held does not grow with the log: the budget of all services and
// that of each id of the tariffs, in the tariffs' order and spelling, or only one id's; a budget
// that sets no limit is left out. A month's use is that of the records of its budget that began
// in it by the present moment, so that a moment in the past sees the month as it was then.
class BudgetStatusSums {
public:
    BudgetStatusSums(const Settings& settings, const RecordList& serviceDefs, const Moment& present,
                     const std::optional<QString>& onlyId);

    // Each record of the log in turn.
    void Add(QStringView logLine);

    std::vector<BudgetStatus> Statuses(const VolumeUse& volumes) const;

private:
    struct Watched {
        QString id;
        BudgetLimit limit;
        MonthSpan month;
        MonthSpendingSum spent;
    };

    Moment present_;
    std::vector<Watched> budgets_;
};

#pragma once

#include "log/Totals.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"
#include "timing/Settings.h"

#include <QString>
#include <optional>

class Clock;
class Notifier;

// How much of a monthly budget is spent: from 80 % the timer bar warns, from 100 % it says the
// budget is spent.
enum class BudgetLevel { Within, Near, Over };

// The monthly budgets of the settings against what the month has cost so far. The overall budget
// counts the calendar month; a service id's budget counts the id's billing month, the month that
// its free allowance counts (from the MonthStart day of its first tariff). The log's part of a
// month is read again only when the log or the month has changed, so a tick costs a comparison.
//
// The first time in a month that a budget's spending passes 80 % and 100 %, a notification says
// so, once for each threshold; what was told is kept in the settings across runs.
class BudgetWatch {
public:
    BudgetWatch(const RecordList& logLines, const RecordList& serviceDefs, Settings& settings,
                Clock& clock, Notifier& notifier);

    // The level of the month with a running session of id that has cost runningCost hundredths
    // in runningSeconds so far: the higher of the overall budget's and id's.
    BudgetLevel Update(const QString& id, qint64 runningCost, qint64 runningSeconds);

    // What the calendar month has cost so far, without a running session.
    TotalsSum CalendarMonth();

private:
    struct Spending {
        Moment start;
        QString id;
        quint64 logRevision = 0;
        TotalsSum sum;
    };

    BudgetLevel Check(const QString& budgetId, const Moment& monthStart, qint64 runningCost,
                      qint64 runningSeconds);
    const TotalsSum& SpentSince(const Moment& start, const QString& id,
                                std::optional<Spending>& cache);
    Moment Present() const;
    Moment BillingStart(const QString& id, const Moment& present) const;
    void Warn(const QString& budgetId, const Moment& monthStart, BudgetLevel level,
              const BudgetLimit& limit, qint64 money, qint64 seconds);

    const RecordList& logLines_;
    const RecordList& serviceDefs_;
    Settings& settings_;
    Clock& clock_;
    Notifier& notifier_;
    std::optional<Spending> overall_;
    std::optional<Spending> ofId_;
};

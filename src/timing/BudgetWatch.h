#pragma once

#include "log/Totals.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"
#include "timing/BudgetWarnings.h"
#include "timing/Settings.h"

#include <QString>
#include <optional>
#include <vector>

class Clock;
class Notifier;
class VolumeUse;

// The monthly budgets of the settings against what the month has cost so far. The overall budget
// counts the calendar month; a service id's budget counts the id's billing month, the month that
// its free allowance counts (from the MonthStart day of its first tariff). The log's part of a
// month is read again only when the log or the month has changed, its volume only when the
// volumes' revision or the month has changed, and a budget with what was
// told of it from the settings file when the program has set a value there, or when the last
// read is a few seconds old (a hand edit of the file counts then), so a tick costs a comparison
// and reads no file.
//
// The first time in a month that a budget's spending reaches one of the chosen warnings (80 % and
// 100 % unless the settings choose others), a notification says so, once for each warning; when
// a tick finds several reached since the last warning, the highest is told. The month is the
// budget's own: the calendar month overall, the billing month for an id. What was told is kept
// in the settings across runs.
class BudgetWatch {
public:
    // How long a budget read from the settings file counts before it is read again.
    static constexpr quint32 SettingsRereadMs = 5000;

    // Without the volumes (volumeUse nullptr) the volume caps are not watched.
    BudgetWatch(const RecordList& logLines, const RecordList& serviceDefs, Settings& settings,
                Clock& clock, Notifier& notifier, const VolumeUse* volumeUse);

    // The level of the month with a running session of id that has cost runningCost hundredths
    // and moved runningBytes in runningSeconds so far: the higher of the overall budget's and
    // id's.
    BudgetLevel Update(const QString& id, qint64 runningCost, qint64 runningSeconds,
                       quint64 runningBytes);

    // What the calendar month has cost so far, without a running session.
    TotalsSum CalendarMonth();

private:
    // A budget and the warning last given for it, as the settings had them at a tick count.
    struct KnownBudget {
        QString id;
        BudgetLimit limit;
        std::vector<int> warnings;
        QString warned;
        quint32 readAt = 0;
        quint64 settingsWrites = 0;
    };

    struct Spending {
        Moment start;
        QString id;
        quint64 logRevision = 0;
        TotalsSum sum;
    };

    struct Volume {
        Moment start;
        QString id;
        quint64 revision = 0;
        quint64 bytes = 0;
    };

    // What a budget's month has used so far, the running session included.
    struct Use {
        qint64 money = 0;
        qint64 seconds = 0;
        quint64 bytes = 0;
    };

    BudgetLevel Check(const QString& budgetId, const Moment& monthStart, const Use& running);
    const TotalsSum& SpentSince(const Moment& start, const QString& id,
                                std::optional<Spending>& cache);
    quint64 BytesSince(const Moment& start, const QString& id, std::optional<Volume>& cache);
    // The limit as watched: a volume cap counts only where the volumes are known.
    BudgetLimit Watched(const BudgetLimit& limit) const;
    KnownBudget& Known(const QString& budgetId);
    Moment Present() const;
    void Warn(KnownBudget& budget, const Moment& monthStart, int percent, const Use& use);

    const RecordList& logLines_;
    const RecordList& serviceDefs_;
    Settings& settings_;
    Clock& clock_;
    Notifier& notifier_;
    const VolumeUse* volumeUse_;
    std::optional<Spending> overall_;
    std::optional<Spending> ofId_;
    std::optional<Volume> overallVolume_;
    std::optional<Volume> idVolume_;
    std::optional<KnownBudget> overallBudget_;
    std::optional<KnownBudget> idBudget_;
};

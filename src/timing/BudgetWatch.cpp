/*
 * Watches the overall budget and the running id's budget on each tick. Update takes the present
 * moment once and runs Check for each budget, which adds the running session to the month's
 * recorded use, warns when a higher percentage is reached and returns the level. Two sets of
 * caches, one for the empty id and one for the id last asked, hold the spending, the volume and
 * the settings between ticks. Each cache entry carries the start, id or revision it was made for,
 * and is replaced once these no longer match.
 */
#include "timing/BudgetWatch.h"

#include "log/MonthSpending.h"
#include "log/VolumeText.h"
#include "log/VolumeUse.h"
#include "platform/Clock.h"
#include "platform/Notifier.h"
#include "records/AsciiCapitals.h"
#include "tariff/TextConversions.h"
#include "timing/BudgetMonth.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace {

// What was told last, "yyyy-MM-dd P": the month by its first day and the percentage passed.
QString WarnedText(const Moment& monthStart, int percent) {
    return monthStart.date.toString(u"yyyy-MM-dd") + u' ' + QString::number(percent);
}

// The highest percentage told in the month, 0 for none.
int WarnedPercent(const QString& warned, const Moment& monthStart) {
    // A text of another month, an empty one or one of another shape gives 0, so a new month starts
    // with no warning told.
    const QStringList parts = warned.split(u' ');
    return parts.size() == 2 && parts[0] == monthStart.date.toString(u"yyyy-MM-dd")
               ? parts[1].toInt()
               : 0;
}

// Names only the limits that are set, as in "20.00 of 25.00 and 10:00:00 of 20:00:00 online".
QString UseText(const BudgetLimit& limit, qint64 money, qint64 seconds, quint64 bytes) {
    QStringList parts;
    if (limit.money > 0) {
        parts.append(MoneyText(money) + QStringLiteral(" of ") + MoneyText(limit.money));
    }
    if (limit.seconds > 0) {
        parts.append(SecondsToDuration(seconds) + QStringLiteral(" of ") +
                     SecondsToDuration(limit.seconds) + QStringLiteral(" online"));
    }
    if (limit.bytes > 0) {
        parts.append(VolumeText(bytes) + QStringLiteral(" of ") + VolumeText(limit.bytes));
    }
    return parts.join(QStringLiteral(" and "));
}

quint64 SaturatedSum(quint64 a, quint64 b) {
    // Tests by subtraction, since a wrapped sum would look like a small use and hide a spent
    // budget.
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max()
                                                       : a + b;
}

} // namespace

BudgetWatch::BudgetWatch(const RecordList& logLines, const RecordList& serviceDefs,
                         Settings& settings, Clock& clock, Notifier& notifier,
                         const VolumeUse* volumeUse)
    : logLines_(logLines)
    , serviceDefs_(serviceDefs)
    , settings_(settings)
    , clock_(clock)
    , notifier_(notifier)
    , volumeUse_(volumeUse) {
}

BudgetLevel BudgetWatch::Update(const QString& id, qint64 runningCost, qint64 runningSeconds,
                                quint64 runningBytes) {
    const Moment present = Present();
    const Use running{runningCost, runningSeconds, runningBytes};
    BudgetLevel level =
        Check(QString(), BudgetMonth(serviceDefs_, QString(), present).start, running);
    if (!id.isEmpty()) {
        // The maximum relies on BudgetLevel being declared from Within up to Over.
        level = std::max(level, Check(id, BudgetMonth(serviceDefs_, id, present).start, running));
    }
    return level;
}

TotalsSum BudgetWatch::CalendarMonth() {
    const Moment present = Present();
    // Shares the overall_ cache with the overall budget's check, so when the month start is the
    // same neither makes the other read the log again.
    return SpentSince(Moment{QDate(present.date.year(), present.date.month(), 1)}, QString(),
                      overall_);
}

BudgetLevel BudgetWatch::Check(const QString& budgetId, const Moment& monthStart,
                               const Use& running) {
    // A reference into the kept budget, not a copy: Warn changes the warning told through it, and
    // the next tick must see that.
    KnownBudget& budget = Known(budgetId);
    const BudgetLimit limit = Watched(budget.limit);
    if (!limit.IsSet()) {
        return BudgetLevel::Within;
    }
    const TotalsSum& spent =
        SpentSince(monthStart, budgetId, budgetId.isEmpty() ? overall_ : ofId_);
    // The bytes stay 0 unless a cap is watched; PercentReached gives 0 for a limit of 0, so an
    // unset measure never counts as reached.
    Use use{spent.GrandTotal() + running.money, spent.Seconds() + running.seconds, 0};
    if (limit.bytes > 0) {
        use.bytes = SaturatedSum(
            BytesSince(monthStart, budgetId, budgetId.isEmpty() ? overallVolume_ : idVolume_),
            running.bytes);
    }
    const std::vector<int>& warnings = budget.warnings;
    const int reached =
        std::max({PercentReached(UseCount(use.money), UseCount(limit.money), warnings),
                  PercentReached(UseCount(use.seconds), UseCount(limit.seconds), warnings),
                  PercentReached(use.bytes, limit.bytes, warnings)});
    // Only a percentage above the last one told gives a notification. A jump from 40 to 100
    // percent with warnings at 80 and 100 tells 100 alone, and 80 is not told afterwards.
    if (reached > WarnedPercent(budget.warned, monthStart)) {
        Warn(budget, monthStart, reached, use);
    }
    // The level follows present use, whether or not a warning was just told, and the measure
    // furthest along decides it.
    return std::max({LevelOfUse(UseCount(use.money), UseCount(limit.money), warnings),
                     LevelOfUse(UseCount(use.seconds), UseCount(limit.seconds), warnings),
                     LevelOfUse(use.bytes, limit.bytes, warnings)});
}

const TotalsSum& BudgetWatch::SpentSince(const Moment& start, const QString& id,
                                         std::optional<Spending>& cache) {
    // The test for an empty cache must stand first, as the others read its contents. The revision
    // catches changes to the log, the start a new month, and the id a session of another service.
    if (!cache || cache->start != start || cache->logRevision != logLines_.Revision() ||
        AsciiCapitals(cache->id) != AsciiCapitals(id)) {
        cache = Spending{start, id, logLines_.Revision(), SpendingSince(logLines_, start, id)};
    }
    return cache->sum;
}

quint64 BudgetWatch::BytesSince(const Moment& start, const QString& id,
                                std::optional<Volume>& cache) {
    // Uses volumeUse_ without a test for null. Check calls this only for a byte limit above 0, and
    // Watched sets that limit to 0 when there are no volumes.
    if (!cache || cache->start != start || cache->revision != volumeUse_->VolumeRevision() ||
        AsciiCapitals(cache->id) != AsciiCapitals(id)) {
        cache = Volume{start, id, volumeUse_->VolumeRevision(), volumeUse_->BytesSince(start, id)};
    }
    return cache->bytes;
}

BudgetLimit BudgetWatch::Watched(const BudgetLimit& limit) const {
    // Works on a copy, so the kept budget still has the cap as the settings gave it.
    BudgetLimit watched = limit;
    if (!volumeUse_) {
        watched.bytes = 0;
    }
    return watched;
}

BudgetWatch::KnownBudget& BudgetWatch::Known(const QString& budgetId) {
    // There is one place for all ids, so asking for another id replaces the budget of the one
    // before.
    std::optional<KnownBudget>& known = budgetId.isEmpty() ? overallBudget_ : idBudget_;
    // Unsigned subtraction gives the true age across the wrap: read at 4294967000 and asked at
    // 200, the budget is 496 ms old.
    const quint32 now = clock_.TickCount();
    // The tick count wraps; the difference of two counts does not.
    if (!known || AsciiCapitals(known->id) != AsciiCapitals(budgetId) ||
        known->settingsWrites != settings_.WriteCount() ||
        now - known->readAt >= SettingsRereadMs) {
        known = KnownBudget{budgetId,
                            settings_.Budget(budgetId),
                            settings_.BudgetWarnings(),
                            settings_.BudgetWarned(budgetId),
                            now,
                            settings_.WriteCount()};
    }
    return *known;
}

Moment BudgetWatch::Present() const {
    const QDateTime now = clock_.Now();
    // Drops the milliseconds, so that the moment is in whole seconds.
    return Moment{now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())};
}

void BudgetWatch::Warn(KnownBudget& budget, const Moment& monthStart, int percent, const Use& use) {
    // Kept in memory and in the settings before the notification goes out, so the next tick finds
    // this percentage already told.
    budget.warned = WarnedText(monthStart, percent);
    settings_.SetBudgetWarned(budget.id, budget.warned);
    // The program's own write: what is known is what was just set.
    budget.settingsWrites = settings_.WriteCount();
    // The unwatched volume cap is taken out here too, or the text would set 0 bytes against a cap
    // that was not measured.
    const BudgetLimit limit = Watched(budget.limit);
    const QString scope = budget.id.isEmpty() ? QStringLiteral("All services") : budget.id;
    notifier_.Notify(WarningSummary(percent),
                     scope + QStringLiteral(": ") +
                         UseText(limit, use.money, use.seconds, use.bytes) +
                         QStringLiteral(" this month."));
}

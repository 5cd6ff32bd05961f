#include "CliCommand.h"
#include "CliContext.h"
#include "CliDates.h"
#include "JsonText.h"
#include "StreamedLog.h"
#include "log/VolumeLine.h"
#include "log/VolumeUse.h"
#include "tariff/BillingMonth.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffTable.h"
#include "tariff/TextConversions.h"
#include "timing/BudgetStatus.h"

#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The sessions of the volume file that a budget's month can count: those that began in the
// longest billing month before the present, and by then. Only those are kept, so the memory does
// not grow with the file. Filled by Take, on the thread that reads the volume file beside the
// log, and read once that reading has ended.
class RecentVolumes final : public VolumeUse {
public:
    explicit RecentVolumes(const Moment& present)
        : earliest_{present.date.addDays(-LongestBillingMonthDays), QTime(0, 0)}
        , present_(present) {}

    void Take(QStringView line) {
        const std::optional<VolumeRecord> record = ReadVolumeRecord(line);
        if (record && earliest_ <= record->began && record->began <= present_) {
            sessions_.push_back({record->began, record->id.toString(), record->volume.Total()});
        }
    }

    quint64 VolumeRevision() const override { return 0; }
    quint64 BytesSince(const Moment& start, QStringView id) const override {
        quint64 bytes = 0;
        for (const Session& session : sessions_) {
            if (start <= session.began && (id.isEmpty() || session.id == id)) {
                bytes += session.bytes;
            }
        }
        return bytes;
    }

private:
    struct Session {
        Moment began;
        QString id;
        quint64 bytes = 0;
    };
    Moment earliest_;
    Moment present_;
    std::vector<Session> sessions_;
};

QString MeasureName(UseMeasure measure) {
    switch (measure) {
    case UseMeasure::Money:
        return u"money"_s;
    case UseMeasure::Time:
        return u"time"_s;
    case UseMeasure::Volume:
        break;
    }
    return u"volume"_s;
}

QString ScopeName(const BudgetStatus& budget) {
    return budget.id.isEmpty() ? u"all"_s : budget.id;
}

// One line per limit: the budget (all, or its id), its month's first day and the day after its
// last, the measure, the use so far, the limit, the projection to the month's end and what a day
// may use from now on.
void PrintText(QTextStream& out, const std::vector<BudgetStatus>& budgets) {
    for (const BudgetStatus& budget : budgets) {
        for (const MeasureStatus& limit : budget.measures) {
            out << ScopeName(budget) << u'\t' << budget.month.start.date.toString(Qt::ISODate)
                << u'\t' << budget.month.next.date.toString(Qt::ISODate) << u'\t'
                << MeasureName(limit.measure) << u'\t' << UseAmountText(limit.measure, limit.used)
                << u'\t' << UseAmountText(limit.measure, limit.limit) << u'\t'
                << UseAmountText(limit.measure, limit.projected) << u'\t' << limit.AllowanceText()
                << u'\n';
        }
    }
}

JsonValue Amount(UseMeasure measure, quint64 amount) {
    constexpr quint64 Largest = std::numeric_limits<qint64>::max();
    return measure == UseMeasure::Money
               ? JsonValue::Money(static_cast<qint64>(std::min(amount, Largest)))
               : JsonValue::Count(amount);
}

// Money in the currency as the other commands write it, time in seconds, volume in bytes: the
// keys say which.
JsonValue MeasureObject(const MeasureStatus& limit) {
    static const std::map<UseMeasure, QStringList> Keys{
        {UseMeasure::Money, {u"used"_s, u"limit"_s, u"projected"_s, u"perDay"_s}},
        {UseMeasure::Time,
         {u"seconds"_s, u"limitSeconds"_s, u"projectedSeconds"_s, u"secondsPerDay"_s}},
        {UseMeasure::Volume, {u"bytes"_s, u"limitBytes"_s, u"projectedBytes"_s, u"bytesPerDay"_s}}};
    const QStringList& keys = Keys.at(limit.measure);
    return JsonValue::Object({{keys[0], Amount(limit.measure, limit.used)},
                              {keys[1], Amount(limit.measure, limit.limit)},
                              {keys[2], Amount(limit.measure, limit.projected)},
                              {keys[3], Amount(limit.measure, limit.perDay)},
                              {u"crossed"_s, JsonValue::Bool(limit.Crossed())}});
}

JsonValue BudgetObject(const BudgetStatus& budget) {
    JsonValue::Members members;
    if (!budget.id.isEmpty()) {
        members.emplace_back(u"id"_s, JsonValue::String(budget.id));
    }
    members.insert(members.end(),
                   {{u"billing"_s, JsonValue::Bool(!budget.id.isEmpty())},
                    {u"first"_s, JsonValue::String(budget.month.start.date.toString(Qt::ISODate))},
                    {u"end"_s, JsonValue::String(budget.month.next.date.toString(Qt::ISODate))}});
    for (const MeasureStatus& limit : budget.measures) {
        members.emplace_back(MeasureName(limit.measure), MeasureObject(limit));
    }
    members.emplace_back(u"crossed"_s, JsonValue::Bool(budget.Crossed()));
    return JsonValue::Object(std::move(members));
}

void PrintJson(QTextStream& out, const std::vector<BudgetStatus>& budgets, const Moment& present,
               bool crossed) {
    std::vector<JsonValue> items;
    for (const BudgetStatus& budget : budgets) {
        items.push_back(BudgetObject(budget));
    }
    const QString at =
        present.date.toString(Qt::ISODate) + u'T' + present.time.toString(u"HH:mm:ss");
    out << JsonValue::Object(
               {{u"currency"_s, JsonValue::String(DateFormat::Current().currencySymbol)},
                {u"at"_s, JsonValue::String(at)},
                {u"budgets"_s, JsonValue::Array(std::move(items))},
                {u"crossed"_s, JsonValue::Bool(crossed)}})
               .Document();
}

// The budgets are summed from one pass over the log read as a stream; a crossed limit (its use
// at the limit or beyond) makes the status 1, as a check in a script wants it.
int RunBudget(CliContext& context) {
    const std::optional<QString> id = context.Option(u"--id"_s);
    const Moment present = PresentMoment(context);
    StreamedLog log(context);
    if (id && TariffTable(log.ServiceDefs()).IndicesOf(*id).isEmpty()) {
        throw CliUsageError{context.ServicesPath() + u" has no tariff of "_s + *id};
    }
    BudgetStatusSums sums(Settings(context.Locations()), log.ServiceDefs(), present, id);
    RecentVolumes volumes(present);
    VolumesAlongside reading(context, [&volumes](QStringView line) { volumes.Take(line); });
    log.ReadLines([&sums](QStringView line) { sums.Add(line); });
    reading.Finish();
    const std::vector<BudgetStatus> budgets = sums.Statuses(volumes);
    const bool crossed = std::any_of(budgets.begin(), budgets.end(),
                                     [](const BudgetStatus& budget) { return budget.Crossed(); });
    if (context.Flag(u"--json"_s)) {
        PrintJson(context.Out(), budgets, present, crossed);
    } else {
        PrintText(context.Out(), budgets);
    }
    return crossed ? 1 : 0;
}

const CliRegistration Budget{
    {u"budget"_s,
     u"[--id ID] [--at MOMENT] [--json]"_s,
     u"one line per limit of the monthly budgets: budget (all or the id), first day of its month, "
     "first day of the next, money, time or volume, used, limit, projected to the month's end, "
     "what a day may use; --id for one id's budget, --at for another moment than now; exit "
     "status 1 when a limit is reached"_s,
     {u"--id"_s, u"--at"_s},
     {u"--json"_s},
     RunBudget}};

} // namespace

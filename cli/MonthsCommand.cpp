#include "CliCommand.h"
#include "CliContext.h"
#include "CliDates.h"
#include "CliSelection.h"
#include "JsonText.h"
#include "StreamedLog.h"
#include "TariffFiles.h"
#include "UnreadableRows.h"
#include "log/MonthProjection.h"
#include "log/MonthSummaries.h"
#include "log/MonthVolumes.h"
#include "log/VolumeText.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QTextStream>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A billing month is named by its first day and its id, a calendar month by itself.
QString MonthName(const MonthSummary& month) {
    // Billing months of two ids can start on the same day; the id tells their lines apart.
    return month.billing ? month.Label() + u' ' + month.id : month.Label();
}

QString FreeLeftText(const MonthSummary& month) {
    // The test is whether there is an allowance, not whether it is above zero: an allowance of 0
    // seconds still gives a duration, while none gives an empty last column.
    return month.allowanceSeconds ? SecondsToDuration(month.FreeLeft()) : QString();
}

// The months of the log, and whether it has a volume file to give them their bytes.
struct Months {
    MonthSummaries summaries;
    bool volumes = false;
};

// The bytes received and sent come last, and only for a log with a volume file, so that the
// lines of a log without one stay as they were.
void PrintText(QTextStream& out, const Months& months) {
    for (const MonthSummary& month : months.summaries.months) {
        out << MonthName(month) << u'\t' << month.sessions << u'\t'
            << SecondsToDuration(month.sum.Seconds()) << u'\t'
            << MoneyText(month.sum.TelecomTotal()) << u'\t' << MoneyText(month.sum.ServiceTotal())
            << u'\t' << MoneyText(month.sum.GrandTotal()) << u'\t' << FreeLeftText(month);
        if (months.volumes) {
            out << u'\t' << VolumeText(month.volume.received) << u'\t'
                << VolumeText(month.volume.sent);
        }
        out << u'\n';
    }
}

// Calendar and billing months alike: the month of its first day, the first day and the day
// after its last; a billing month has its id beside them.
// The month now running projected to its end at its rate so far, as the budget command projects
// a budget's month.
JsonValue ProjectionObject(const MonthSummary& month, const Moment& present) {
    const MonthSpan span{{month.first, QTime(0, 0)}, {month.end, QTime(0, 0)}};
    const auto projected = [&](quint64 used) {
        return ProjectedUse(used, span, present);
    };
    return JsonValue::Object(
        {{u"total"_s, JsonValue::Money(static_cast<qint64>(projected(
                          static_cast<quint64>(std::max<qint64>(month.sum.GrandTotal(), 0)))))},
         {u"seconds"_s, JsonValue::Count(projected(
                            static_cast<quint64>(std::max<qint64>(month.sum.Seconds(), 0))))},
         {u"bytes"_s, JsonValue::Count(projected(month.volume.Total()))}});
}

JsonValue MonthObject(const MonthSummary& month, const Moment& present) {
    JsonValue::Members members{{u"month"_s, JsonValue::String(month.first.toString(u"yyyy-MM"))},
                               {u"first"_s, JsonValue::String(month.first.toString(Qt::ISODate))},
                               {u"end"_s, JsonValue::String(month.end.toString(Qt::ISODate))}};
    if (month.billing) {
        members.emplace_back(u"id"_s, JsonValue::String(month.id));
    }
    members.insert(members.end(),
                   {{u"sessions"_s, JsonValue::Integer(month.sessions)},
                    {u"time"_s, JsonValue::String(SecondsToDuration(month.sum.Seconds()))},
                    {u"seconds"_s, JsonValue::Integer(month.sum.Seconds())},
                    {u"telecom"_s, JsonValue::Money(month.sum.TelecomTotal())},
                    {u"service"_s, JsonValue::Money(month.sum.ServiceTotal())},
                    {u"total"_s, JsonValue::Money(month.sum.GrandTotal())}});
    if (month.allowanceSeconds) {
        members.insert(
            members.end(),
            {{u"freeTime"_s, JsonValue::String(SecondsToDuration(*month.allowanceSeconds))},
             {u"freeUsed"_s, JsonValue::String(SecondsToDuration(month.FreeUsed()))},
             {u"freeLeft"_s, JsonValue::String(SecondsToDuration(month.FreeLeft()))}});
    }
    members.insert(members.end(), {{u"bytesReceived"_s, JsonValue::Count(month.volume.received)},
                                   {u"bytesSent"_s, JsonValue::Count(month.volume.sent)}});
    if (month.first <= present.date && present.date < month.end) {
        members.emplace_back(u"projection"_s, ProjectionObject(month, present));
    }
    return JsonValue::Object(std::move(members));
}

void PrintJson(QTextStream& out, const MonthSummaries& summaries, bool billing,
               const Moment& present) {
    std::vector<JsonValue> months;
    for (const MonthSummary& month : summaries.months) {
        months.push_back(MonthObject(month, present));
    }
    std::vector<JsonValue> unreadable;
    for (const int row : summaries.unreadableRows) {
        unreadable.push_back(JsonValue::Integer(row));
    }
    out << JsonValue::Object(
               {{u"currency"_s, JsonValue::String(DateFormat::Current().currencySymbol)},
                {u"billing"_s, JsonValue::Bool(billing)},
                {u"months"_s, JsonValue::Array(std::move(months))},
                {u"unreadableRows"_s, JsonValue::Array(std::move(unreadable))}})
               .Document();
}

// An id that no record of the log bears, as the months compare it, was mistyped: an empty list
// would pass for an id without sessions.
bool IsOfId(QStringView logLine, const QString& id) {
    return TabFieldView(logLine, LogField::Id) == id;
}

void CheckIdLogged(bool logged, const QString& id) {
    if (!logged) {
        throw CliUsageError{u"the log has no records of "_s + id};
    }
}

MonthVolumes VolumesOf(const QString& id, bool billing, const RecordList& serviceDefs) {
    return billing ? MonthVolumes(id, serviceDefs) : MonthVolumes(id);
}

// Without a selection the log is read a line at a time and summed as it is read, so that it is
// never held whole, and the volume file beside it alongside; a selection counts its rows only
// once the whole log has been looked at, so it is taken from the log loaded whole.
Months StreamedSummaries(const CliContext& context, const QString& id, bool billing) {
    StreamedLog log(context);
    std::optional<MonthLineSummaries> sums;
    if (billing) {
        sums.emplace(id, log.ServiceDefs());
    } else {
        sums.emplace(id);
    }
    MonthVolumes volumes = VolumesOf(id, billing, log.ServiceDefs());
    VolumesAlongside reading(context, [&volumes](QStringView line) { volumes.Add(line); });
    bool logged = id.isEmpty();
    log.ReadLines([&](QStringView line) {
        logged = logged || IsOfId(line, id);
        sums->Add(line);
    });
    CheckIdLogged(logged, id);
    Months months{sums->Summaries(), false};
    months.volumes = reading.Finish();
    volumes.AddTo(months.summaries);
    return months;
}

Months LoadedSummaries(const CliContext& context, const QString& id, bool billing) {
    const TariffFiles files(context);
    if (!id.isEmpty()) {
        const auto lines = files.logLines.Lines();
        CheckIdLogged(std::any_of(lines.begin(), lines.end(),
                                  [&id](QStringView line) { return IsOfId(line, id); }),
                      id);
    }
    const MonthQuery query{SelectedRows(context, files.logLines), id, QDate()};
    MonthSummaries summaries =
        billing ? SummarizeBillingMonths(files.logLines, files.serviceDefs, query)
                : SummarizeCalendarMonths(files.logLines, query);
    MonthVolumes volumes = VolumesOf(id, billing, files.serviceDefs);
    volumes.CountOnlyRows(files.logLines, query.selectedRows);
    Months months{std::move(summaries), false};
    months.volumes = ReadVolumeLines(context, [&volumes](QStringView line) { volumes.Add(line); });
    volumes.AddTo(months.summaries);
    return months;
}

int RunMonths(CliContext& context) {
    const QString id = context.Option(u"--id"_s).value_or(QString());
    const bool billing = context.Flag(u"--billing"_s);
    const Months months = SelectionGiven(context) ? LoadedSummaries(context, id, billing)
                                                  : StreamedSummaries(context, id, billing);
    if (context.Flag(u"--json"_s)) {
        PrintJson(context.Out(), months.summaries, billing, PresentMoment(context));
    } else {
        PrintText(context.Out(), months);
    }
    ReportUnreadableRows(months.summaries.unreadableRows);
    return 0;
}

const CliRegistration Months{
    {u"months"_s,
     u"[--billing] [--id ID] [--json [--at MOMENT]] [SELECTION]"_s,
     u"one line per month: month, sessions, time, telecom, service, total, free time left, and "
     "where the log has a volume file beside it, bytes received and sent; --billing for each "
     "id's billing months; with --json, the month running at --at (or now) projected to its end"_s,
     SelectionOptions() << u"--id"_s << u"--at"_s,
     {u"--billing"_s, u"--json"_s},
     RunMonths}};

} // namespace

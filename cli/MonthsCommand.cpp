#include "CliCommand.h"
#include "CliContext.h"
#include "CliSelection.h"
#include "JsonText.h"
#include "TariffFiles.h"
#include "UnreadableRows.h"
#include "log/MonthSummaries.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QTextStream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A billing month is named by its first day and its id, a calendar month by itself.
QString MonthName(const MonthSummary& month) {
    return month.billing ? month.Label() + u' ' + month.id : month.Label();
}

QString FreeLeftText(const MonthSummary& month) {
    return month.allowanceSeconds ? SecondsToDuration(month.FreeLeft()) : QString();
}

void PrintText(QTextStream& out, const MonthSummaries& summaries) {
    for (const MonthSummary& month : summaries.months) {
        out << MonthName(month) << u'\t' << month.sessions << u'\t'
            << SecondsToDuration(month.sum.Seconds()) << u'\t'
            << MoneyText(month.sum.TelecomTotal()) << u'\t' << MoneyText(month.sum.ServiceTotal())
            << u'\t' << MoneyText(month.sum.GrandTotal()) << u'\t' << FreeLeftText(month) << u'\n';
    }
}

// Calendar and billing months alike: the month of its first day, the first day and the day
// after its last; a billing month has its id beside them.
JsonValue MonthObject(const MonthSummary& month) {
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
    return JsonValue::Object(std::move(members));
}

void PrintJson(QTextStream& out, const MonthSummaries& summaries, bool billing) {
    std::vector<JsonValue> months;
    for (const MonthSummary& month : summaries.months) {
        months.push_back(MonthObject(month));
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
void CheckIdLogged(const RecordList& logLines, const QString& id) {
    for (const LineView line : logLines.Lines()) {
        if (TabFieldView(line, LogField::Id) == id) {
            return;
        }
    }
    throw CliUsageError{u"the log has no records of "_s + id};
}

int RunMonths(CliContext& context) {
    const TariffFiles files(context);
    const QString id = context.Option(u"--id"_s).value_or(QString());
    if (!id.isEmpty()) {
        CheckIdLogged(files.logLines, id);
    }
    const MonthQuery query{SelectedRows(context, files.logLines), id, QDate()};
    const bool billing = context.Flag(u"--billing"_s);
    const MonthSummaries summaries =
        billing ? SummarizeBillingMonths(files.logLines, files.serviceDefs, query)
                : SummarizeCalendarMonths(files.logLines, query);
    if (context.Flag(u"--json"_s)) {
        PrintJson(context.Out(), summaries, billing);
    } else {
        PrintText(context.Out(), summaries);
    }
    ReportUnreadableRows(summaries.unreadableRows);
    return 0;
}

const CliRegistration Months{
    {u"months"_s,
     u"[--billing] [--id ID] [--json] [SELECTION]"_s,
     u"one line per month: month, sessions, time, telecom, service, total, free time left; "
     "--billing for each id's billing months"_s,
     SelectionOptions() << u"--id"_s,
     {u"--billing"_s, u"--json"_s},
     RunMonths}};

} // namespace

/*
 * Sums the log by calendar month, or by the billing months of each id, and prints one entry per
 * month as text or JSON. RunMonths turns the options into a query, and one of two summarizing
 * functions fills the same MonthSummaries, so the printing code is shared and looks at each month
 * for what it holds. Rows that could not be read are reported after either form.
 */
#include "CliCommand.h"
#include "CliContext.h"
#include "CliSelection.h"
#include "TariffFiles.h"
#include "UnreadableRows.h"
#include "log/MonthSummaries.h"
#include "tariff/TextConversions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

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

void PrintText(QTextStream& out, const MonthSummaries& summaries) {
    for (const MonthSummary& month : summaries.months) {
        out << MonthName(month) << u'\t' << month.sessions << u'\t'
            << SecondsToDuration(month.sum.Seconds()) << u'\t'
            << MoneyText(month.sum.TelecomTotal()) << u'\t' << MoneyText(month.sum.ServiceTotal())
            << u'\t' << MoneyText(month.sum.GrandTotal()) << u'\t' << FreeLeftText(month) << u'\n';
    }
}

QJsonObject MonthObject(const MonthSummary& month) {
    QJsonObject object{{u"month"_s, month.Label()},
                       {u"first"_s, month.first.toString(Qt::ISODate)},
                       {u"end"_s, month.end.toString(Qt::ISODate)},
                       {u"sessions"_s, month.sessions},
                       {u"time"_s, SecondsToDuration(month.sum.Seconds())},
                       {u"seconds"_s, month.sum.Seconds()},
                       {u"telecom"_s, MoneyText(month.sum.TelecomTotal())},
                       {u"service"_s, MoneyText(month.sum.ServiceTotal())},
                       {u"total"_s, MoneyText(month.sum.GrandTotal())}};
    // A calendar month has no id key, so its absence marks the kind of month.
    if (month.billing) {
        object.insert(u"id"_s, month.id);
    }
    // The three free time keys come together or not at all.
    if (month.allowanceSeconds) {
        object.insert(u"freeTime"_s, SecondsToDuration(*month.allowanceSeconds));
        object.insert(u"freeUsed"_s, SecondsToDuration(month.FreeUsed()));
        object.insert(u"freeLeft"_s, SecondsToDuration(month.FreeLeft()));
    }
    return object;
}

void PrintJson(QTextStream& out, const MonthSummaries& summaries, bool billing) {
    QJsonArray months;
    for (const MonthSummary& month : summaries.months) {
        months.append(MonthObject(month));
    }
    QJsonArray unreadable;
    for (const int row : summaries.unreadableRows) {
        unreadable.append(row);
    }
    // The billing key tells the kind of months even when the list is empty.
    const QJsonObject document{
        {u"months"_s, months}, {u"billing"_s, billing}, {u"unreadableRows"_s, unreadable}};
    out << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

int RunMonths(CliContext& context) {
    // Calendar months do not use the tariffs, yet the tariff file is loaded for them too and must
    // exist.
    const TariffFiles files(context);
    // The date of the query stays null, as no option of this command sets it.
    const MonthQuery query{SelectedRows(context, files.logLines),
                           context.Option(u"--id"_s).value_or(QString()), QDate()};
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

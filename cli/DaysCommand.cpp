/*
 * Sums the sessions of one calendar month by day and prints them as tab-separated lines or as one
 * JSON document. RunDays settles the month, passes the log's lines through DayLineSummaries while
 * the volume lines are gathered beside it, joins the two and hands the result to PrintLine or
 * PrintJson. Days and total are both a DaySummary, so they show the same figures in either form.
 * Printing starts only after the log has been read to its end.
 */
#include "CliCommand.h"
#include "CliContext.h"
#include "JsonText.h"
#include "StreamedLog.h"
#include "UnreadableRows.h"
#include "log/DayLineSummaries.h"
#include "log/VolumeText.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QRegularExpression>
#include <QTextStream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// --month YYYY-MM, or no month: the log's last readable record chooses it.
QDate AskedMonth(const CliContext& context) {
    const std::optional<QString> text = context.Option(u"--month"_s);
    if (!text) {
        // An invalid date stands for no month asked; RunDays tests for it with isValid.
        return QDate();
    }
    static const QRegularExpression form(u"^\\d{4}-\\d{2}$"_s);
    // Both checks are needed: the pattern holds the text to four digits, a hyphen and two digits,
    // and the date refuses a month that fits the pattern but does not exist, as 2024-13 gives
    // 2024-13-01.
    const QDate first = QDate::fromString(*text + u"-01", u"yyyy-MM-dd");
    if (!form.match(*text).hasMatch() || !first.isValid()) {
        throw CliUsageError{u"--month needs a month as YYYY-MM, not "_s + *text};
    }
    return first;
}

// The order of the columns is the one that the help text in Days promises, so the two change
// together.
void PrintLine(QTextStream& out, const QString& label, const DaySummary& day) {
    out << label << u'\t' << day.sessions << u'\t' << SecondsToDuration(day.sum.Seconds()) << u'\t'
        << MoneyText(day.sum.TelecomTotal()) << u'\t' << MoneyText(day.sum.ServiceTotal()) << u'\t'
        << MoneyText(day.sum.GrandTotal()) << u'\t' << VolumeText(day.volume.received) << u'\t'
        << VolumeText(day.volume.sent) << u'\n';
}

// The duration is given twice, as text for reading and as a number of seconds for reckoning.
JsonValue::Members Figures(const DaySummary& day) {
    return {{u"sessions"_s, JsonValue::Integer(day.sessions)},
            {u"time"_s, JsonValue::String(SecondsToDuration(day.sum.Seconds()))},
            {u"seconds"_s, JsonValue::Integer(day.sum.Seconds())},
            {u"telecom"_s, JsonValue::Money(day.sum.TelecomTotal())},
            {u"service"_s, JsonValue::Money(day.sum.ServiceTotal())},
            {u"total"_s, JsonValue::Money(day.sum.GrandTotal())},
            {u"bytesReceived"_s, JsonValue::Count(day.volume.received)},
            {u"bytesSent"_s, JsonValue::Count(day.volume.sent)}};
}

void PrintJson(QTextStream& out, const DaysOfMonth& summaries) {
    std::vector<JsonValue> days;
    for (const DaySummary& day : summaries.days) {
        // The day goes in before the figures because an object is written in the order of its
        // members.
        JsonValue::Members members{{u"day"_s, JsonValue::String(day.day.toString(Qt::ISODate))}};
        const JsonValue::Members figures = Figures(day);
        members.insert(members.end(), figures.begin(), figures.end());
        days.push_back(JsonValue::Object(std::move(members)));
    }
    std::vector<JsonValue> unreadable;
    for (const int row : summaries.unreadableRows) {
        unreadable.push_back(JsonValue::Integer(row));
    }
    // The end is the day after the month's last: a month of 2024-02-01 gives an end of 2024-03-01.
    const QDate& month = summaries.month;
    out << JsonValue::Object(
               {{u"currency"_s, JsonValue::String(DateFormat::Current().currencySymbol)},
                {u"month"_s, JsonValue::String(month.toString(u"yyyy-MM"))},
                {u"first"_s, JsonValue::String(month.toString(Qt::ISODate))},
                {u"end"_s, JsonValue::String(month.addMonths(1).toString(Qt::ISODate))},
                {u"days"_s, JsonValue::Array(std::move(days))},
                {u"totals"_s, JsonValue::Object(Figures(summaries.total))},
                {u"unreadableRows"_s, JsonValue::Array(std::move(unreadable))}})
               .Document();
}

// The log is read a line at a time, and a second time only when its last lines, read first,
// did not tell the month of its last record; the volume file alongside it.
int RunDays(CliContext& context) {
    const QDate asked = AskedMonth(context);
    StreamedLog log(context);
    DayVolumes volumes;
    // Declared after volumes, and so destroyed before it, which keeps the lambda's reference good
    // for as long as reading lives.
    VolumesAlongside reading(context, [&volumes](QStringView line) { volumes.Add(line); });
    const std::optional<Moment> likely = asked.isValid() ? std::nullopt : log.LikelyLastMoment();
    DayLineSummaries sums(asked, likely ? likely->date : QDate());
    log.ReadLines([&sums](QStringView line) { sums.Add(line); });
    if (sums.WantsLinesAgain()) {
        // The second pass adds the same lines over again, so the sums start afresh before it.
        sums.StartAgain();
        log.ReadLines([&sums](QStringView line) { sums.Add(line); });
    }
    // Finish comes before AddVolumes, so that the volume lines are all in when they are joined to
    // the days.
    reading.Finish();
    sums.AddVolumes(volumes);
    const DaysOfMonth summaries = sums.Summaries();
    // Thrown before anything is printed, so that an empty table cannot pass for an answer.
    if (!summaries.month.isValid()) {
        throw CliNoAnswer{
            u"the log has no record to choose a month by; name one with --month YYYY-MM"_s};
    }
    if (context.Flag(u"--json"_s)) {
        PrintJson(context.Out(), summaries);
    } else {
        for (const DaySummary& day : summaries.days) {
            PrintLine(context.Out(), day.day.toString(Qt::ISODate), day);
        }
        PrintLine(context.Out(), u"Total"_s, summaries.total);
    }
    // Reported for both forms, although the JSON document lists these rows as well.
    ReportUnreadableRows(summaries.unreadableRows);
    return 0;
}

const CliRegistration Days{
    {u"days"_s,
     u"[--month YYYY-MM] [--json]"_s,
     u"one line per day of a calendar month with sessions: day, sessions, time, telecom, "
     "service, total, bytes received and sent; then the month's line, \"Total\", as months "
     "gives it. The month is the one of the log's last record that reads, unless --month names "
     "one"_s,
     {u"--month"_s},
     {u"--json"_s},
     RunDays}};

} // namespace

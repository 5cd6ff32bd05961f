/*
 * Costs the records of the usage log under a second tariff file and sets the sums beside the
 * logged ones, for the whole and for each month. Without a selection or --missing the log is
 * costed and summed line by line; otherwise it is loaded whole, costed in one go and then either
 * summed or searched for the records left out. Both ways of comparing meet in PrintComparison,
 * which writes text or JSON to the command's output and then the summary of records left out to
 * standard error.
 */
#include "CliCommand.h"
#include "CliContext.h"
#include "CliSelection.h"
#include "JsonText.h"
#include "StreamedLog.h"
#include "TariffFiles.h"
#include "log/Totals.h"
#include "log/WhatIfCosting.h"
#include "platform/Clock.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QFileInfo>
#include <QTextStream>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The compared records as logged and as the other tariffs cost them.
struct SidesSum {
    TotalsSum logged;
    TotalsSum other;
};

// The months by year × 12 + month - 1, which orders as their "yyyy-MM" texts do: the text is
// made once for each month, not for each record.
struct Comparison {
    SidesSum whole;
    // Filled as records come: the map keeps the months in time order whatever the order of the
    // log, and a month without a compared record has no entry.
    std::map<int, SidesSum> months;

    // Throws ConversionError as TotalsSum does.
    void Add(QStringView logged, QStringView other) {
        // The logged record's month files both sides, so a pair never falls into two months. It is
        // read first, so a date that does not read throws before a month is added or a sum
        // changed.
        const QDate began = RecordMoment(logged).date;
        // December 2026 gives 2026 × 12 + 11 = 24323. A month met for the first time starts from
        // empty sums.
        SidesSum& month = months[began.year() * 12 + began.month() - 1];
        const std::optional<TotalsSum::PlainFigures> loggedFigures =
            TotalsSum::PlainFiguresOf(logged);
        const std::optional<TotalsSum::PlainFigures> otherFigures =
            TotalsSum::PlainFiguresOf(other);
        for (SidesSum* sides : {&whole, &month}) {
            sides->logged.Add(logged, loggedFigures);
            sides->other.Add(other, otherFigures);
        }
    }
};

// What the outputs tell of the records left out, and how many were compared.
struct LeftOutCounts {
    // References into the costing, which has to outlive this object.
    const std::map<QString, int>& missingIds;
    const std::map<QString, int>& noTariffAtTime;
    qint64 compared = 0;
};

LeftOutCounts CountsOf(const WhatIfCosting& costing) {
    return {costing.missingIds, costing.noTariffAtTime, costing.rows.size()};
}

QString MonthText(int month) {
    // Undoes the month key: 24323 / 12 is 2026 and 24323 % 12 + 1 is 12, which gives 2026-12. The
    // day is only there to make a date.
    return QDate(month / 12, month % 12 + 1, 1).toString(u"yyyy-MM");
}

Comparison CompareSides(const RecordList& log, const WhatIfCosting& costing) {
    Comparison comparison;
    for (int index = 0; index < costing.rows.size(); ++index) {
        comparison.Add(log.View(costing.rows[index]), costing.otherLines.View(index));
    }
    return comparison;
}

QString TotalsLine(const QString& label, const TotalsSum& sum) {
    return label + u'\t' + SecondsToDuration(sum.Seconds()) + u'\t' +
           MoneyText(sum.TelecomTotal()) + u'\t' + MoneyText(sum.ServiceTotal()) + u'\t' +
           MoneyText(sum.GrandTotal());
}

void PrintText(QTextStream& out, const QString& otherName, const Comparison& comparison,
               bool byMonth) {
    // The months take the place of the three total lines here, while PrintJson adds them to the
    // totals.
    if (byMonth) {
        for (const auto& [month, sides] : comparison.months) {
            const qint64 logged = sides.logged.GrandTotal();
            const qint64 other = sides.other.GrandTotal();
            // Other less logged, so a positive difference means that the other tariffs cost more.
            out << MonthText(month) << u'\t' << MoneyText(logged) << u'\t' << MoneyText(other)
                << u'\t' << MoneyText(other - logged) << u'\n';
        }
        return;
    }
    const TotalsSum& logged = comparison.whole.logged;
    const TotalsSum& other = comparison.whole.other;
    // The two tabs after Difference leave the duration column of TotalsLine empty, which keeps its
    // money in the same columns as the lines above.
    out << TotalsLine(QStringLiteral("Logged"), logged) << u'\n' << TotalsLine(otherName, other)
        << u'\n' << QStringLiteral("Difference\t\t")
        << MoneyText(other.TelecomTotal() - logged.TelecomTotal()) << u'\t'
        << MoneyText(other.ServiceTotal() - logged.ServiceTotal()) << u'\t'
        << MoneyText(other.GrandTotal() - logged.GrandTotal()) << u'\n';
}

JsonValue SumObject(const TotalsSum& sum) {
    return JsonValue::Object({{u"time"_s, JsonValue::String(SecondsToDuration(sum.Seconds()))},
                              {u"seconds"_s, JsonValue::Integer(sum.Seconds())},
                              {u"telecom"_s, JsonValue::Money(sum.TelecomTotal())},
                              {u"service"_s, JsonValue::Money(sum.ServiceTotal())},
                              {u"total"_s, JsonValue::Money(sum.GrandTotal())}});
}

void PrintJson(QTextStream& out, const QString& otherName, const Comparison& comparison,
               const LeftOutCounts& costing, bool byMonth) {
    const TotalsSum& logged = comparison.whole.logged;
    const TotalsSum& other = comparison.whole.other;
    // Only the ids without a tariff go into the document; records left out for their time are told
    // by ReportMissing on standard error.
    std::vector<JsonValue> missing;
    for (const auto& [id, records] : costing.missingIds) {
        missing.push_back(JsonValue::Object(
            {{u"id"_s, JsonValue::String(id)}, {u"records"_s, JsonValue::Integer(records)}}));
    }
    // Kept as a list of members so that the months can still be added at the end; without --months
    // that member is absent, not empty.
    JsonValue::Members document{
        {u"tariffFile"_s, JsonValue::String(otherName)},
        {u"currency"_s, JsonValue::String(DateFormat::Current().currencySymbol)},
        {u"records"_s, JsonValue::Integer(costing.compared)},
        {u"logged"_s, SumObject(logged)},
        {u"other"_s, SumObject(other)},
        {u"difference"_s, JsonValue::Money(other.GrandTotal() - logged.GrandTotal())},
        {u"missingIds"_s, JsonValue::Array(std::move(missing))}};
    if (byMonth) {
        std::vector<JsonValue> months;
        for (const auto& [month, sides] : comparison.months) {
            const qint64 loggedTotal = sides.logged.GrandTotal();
            const qint64 otherTotal = sides.other.GrandTotal();
            months.push_back(
                JsonValue::Object({{u"month"_s, JsonValue::String(MonthText(month))},
                                   {u"logged"_s, JsonValue::Money(loggedTotal)},
                                   {u"other"_s, JsonValue::Money(otherTotal)},
                                   {u"difference"_s, JsonValue::Money(otherTotal - loggedTotal)}}));
        }
        document.emplace_back(u"months"_s, JsonValue::Array(std::move(months)));
    }
    out << JsonValue::Object(std::move(document)).Document();
}

// Records that no tariff of the other file fits are left out of both sides, so the difference
// compares the same sessions; standard error sums them up once for each id.
void ReportMissing(const QString& otherName, const LeftOutCounts& costing) {
    // Has its own buffer, written out when the stream is destroyed on return; the callers flush
    // the command's output first, so that the summary follows the result.
    QTextStream err(stderr);
    for (const auto& [id, records] : costing.missingIds) {
        err << otherName << QStringLiteral(" has no tariff of ") << id << QStringLiteral(": ")
            << records << (records == 1 ? QStringLiteral(" record") : QStringLiteral(" records"))
            << QStringLiteral(" left out of the comparison\n");
    }
    for (const auto& [id, records] : costing.noTariffAtTime) {
        err << NoTariffAtTimeSummary(id, records) << u'\n';
    }
}

// The moment of a record left out as the log writes it when it does not read, which only a
// record of an id the other file lacks can have: the others were costed.
std::pair<QString, QString> DateAndTime(QStringView line) {
    // A moment that reads is put into one form whatever the log's, as 2026-12-24 and 10:15,
    // without seconds. A failed reading is caught here so that one such record does not end the
    // list.
    try {
        const Moment moment = RecordMoment(line);
        return {moment.date.toString(Qt::ISODate), moment.time.toString(u"HH:mm")};
    } catch (const ConversionError&) {
        return {TabField(line, LogField::Date), TabField(line, LogField::Time)};
    }
}

QString ReasonName(LeftOutRecord::Reason reason) {
    return reason == LeftOutRecord::Reason::NoTariffOfId ? u"noTariffOfId"_s : u"noTariffAtTime"_s;
}

// --missing: the records left out, one line each (row from 0, date and time, id), or as JSON.
void PrintLeftOut(QTextStream& out, const QString& otherName, const RecordList& log,
                  const WhatIfCosting& costing, bool json) {
    // Stays empty for text, whose lines are written as they come, while JSON needs the array
    // complete first. With nothing left out, text writes nothing and JSON an empty leftOut.
    std::vector<JsonValue> records;
    for (const LeftOutRecord& record : costing.leftOut) {
        const LineView line = log.View(record.row);
        const auto [date, time] = DateAndTime(line);
        const QString id = TabField(line, LogField::Id);
        if (!json) {
            out << record.row << u'\t' << date << u' ' << time << u'\t' << id << u'\n';
            continue;
        }
        records.push_back(
            JsonValue::Object({{u"row"_s, JsonValue::Integer(record.row)},
                               {u"date"_s, JsonValue::String(date)},
                               {u"time"_s, JsonValue::String(time)},
                               {u"id"_s, JsonValue::String(id)},
                               {u"reason"_s, JsonValue::String(ReasonName(record.reason))}}));
    }
    if (json) {
        out << JsonValue::Object({{u"tariffFile"_s, JsonValue::String(otherName)},
                                  {u"leftOut"_s, JsonValue::Array(std::move(records))}})
                   .Document();
    }
}

void PrintComparison(CliContext& context, const QString& otherName, const Comparison& comparison,
                     const LeftOutCounts& counts) {
    const bool byMonth = context.Flag(QStringLiteral("--months"));
    if (context.Flag(QStringLiteral("--json"))) {
        PrintJson(context.Out(), otherName, comparison, counts, byMonth);
    } else {
        PrintText(context.Out(), otherName, comparison, byMonth);
    }
    // The result goes out before the summary, which could otherwise come first where both streams
    // reach one terminal.
    context.Out().flush();
    ReportMissing(otherName, counts);
}

// Without a selection or a list of the records left out, the log is read a line at a time and
// each record costed and summed as it is read, so that it is never held whole; a failing sum
// waits, as it comes after the whole costing in the comparison of the log loaded whole.
void CompareStreamed(CliContext& context, const RecordList& otherDefs, const QString& otherName) {
    StreamedLog log(context);
    SystemClock clock;
    Comparison comparison;
    // Holds the first failure of a sum until the costing is through. The callback captures it and
    // comparison by reference, so both have to outlive costing.
    std::optional<ConversionError> sumError;
    WhatIfLines costing(otherDefs, clock, [&](QStringView logged, QStringView other) {
        // After a failure the sums will not be printed, so adding stops, but the costing runs on:
        // an error of its own at a later line then goes before sumError.
        if (sumError) {
            return;
        }
        try {
            comparison.Add(logged, other);
        } catch (const ConversionError& error) {
            sumError = error;
        }
    });
    log.ReadLines([&costing](QStringView line) { costing.Add(line); });
    // Comes before the check of sumError, so that an error thrown here goes first, and before the
    // counts are read.
    costing.Finish();
    if (sumError) {
        throw *sumError;
    }
    PrintComparison(context, otherName, comparison,
                    {costing.MissingIds(), costing.NoTariffAtTime(), costing.ComparedCount()});
}

int RunCompare(CliContext& context) {
    const QString otherPath = context.Argument(0, QStringLiteral("a tariff file to compare with"));
    const bool byMonth = context.Flag(QStringLiteral("--months"));
    const bool leftOut = context.Flag(QStringLiteral("--missing"));
    // Checked before the tariff file or the log is loaded, so that the usage error does not depend
    // on what they hold.
    if (byMonth && leftOut) {
        throw CliUsageError{QStringLiteral("--missing and --months cannot be given together")};
    }
    RecordList otherDefs(RecordList::Order::Sorted);
    otherDefs.LoadLines(otherPath);
    const QString otherName = QFileInfo(otherPath).fileName();
    // The streamed way keeps no lines, so --missing, which looks its records up by row, goes on to
    // the log loaded whole below, as a selection does.
    if (!leftOut && !SelectionGiven(context)) {
        CompareStreamed(context, otherDefs, otherName);
        return 0;
    }
    const TariffFiles files(context);
    SystemClock clock;
    const WhatIfCosting costing = CostUnderOtherTariffs(
        files.logLines, SelectedRows(context, files.logLines), otherDefs, clock);
    if (leftOut) {
        PrintLeftOut(context.Out(), otherName, files.logLines, costing,
                     context.Flag(QStringLiteral("--json")));
        context.Out().flush();
        ReportMissing(otherName, CountsOf(costing));
        return 0;
    }
    // CompareSides is an argument and so ends before PrintComparison starts: a date that does not
    // read throws with nothing of the comparison written.
    PrintComparison(context, otherName, CompareSides(files.logLines, costing), CountsOf(costing));
    return 0;
}

// SELECTION in the arguments text makes CommandHelpText add the paragraphs on selections and
// dates. The last list names the flags that RunCompare and PrintComparison ask for, so a new flag
// has to be entered there and in the arguments text.
const CliRegistration Compare{
    {QStringLiteral("compare"),
     QStringLiteral("FILE.sdf [--months|--missing] [--json] [SELECTION]"),
     QStringLiteral("what the log would have cost under the tariffs of FILE.sdf: logged, other "
                    "and difference, or one line per month (month, logged, other, difference); "
                    "records that no tariff of FILE.sdf fits are left out of both sides, "
                    "summed up on standard error, and --missing lists them (row, date and "
                    "time, id)"),
     SelectionOptions(),
     {QStringLiteral("--months"), QStringLiteral("--missing"), QStringLiteral("--json")},
     RunCompare}};

} // namespace

#pragma once

#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordList.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The texts of the totals bar's sections: 0 a blank, 1 the label, 2 the summed durations,
// 3 the telecom total, 4 the service total and 5 their sum.
struct TotalsTexts {
    static constexpr int SectionCount = 6;
    std::array<QString, SectionCount> sections;

    const QString& Label() const { return sections[1]; }
    const QString& Duration() const { return sections[2]; }
    const QString& TelecomTotal() const { return sections[3]; }
    const QString& ServiceTotal() const { return sections[4]; }
    const QString& GrandTotal() const { return sections[5]; }
};

// Durations and cost fields added up by the totals bar's rule: the summed durations, and the
// sums of the TelecomAmount and ServiceAmount fields, each added up as the old six-byte real
// (every addition held to a 40-bit significand) and rounded to hundredths once at the end, an
// exact half to even; the grand total is the sum of the two rounded sums. A cost field that is
// not a number adds nothing; one that takes its sum beyond what a total holds is a conversion
// error naming it.
class TotalsSum {
public:
    // Throws ConversionError for an unreadable Duration or an amount beyond what a total holds,
    // and then adds nothing.
    void Add(QStringView logLine);
    // The figures of a line written as the program writes it, read once for a line that several
    // sums add: its seconds and its two cost fields as numbers; nothing for any other line.
    struct PlainFigures {
        qint64 seconds = 0;
        long double telecom = 0;
        long double service = 0;
    };
    static std::optional<PlainFigures> PlainFiguresOf(QStringView logLine);
    // The same, of a line already cut into its fields.
    static std::optional<PlainFigures> PlainFiguresOf(const LogFieldViews& fields);
    // The same as Add(logLine), by the figures when the line has them.
    void Add(QStringView logLine, const std::optional<PlainFigures>& figures);
    // The same for a record already read: its seconds and its two cost fields as numbers.
    // Returns false, adding nothing, for an amount beyond what a total holds; the line itself
    // then tells which.
    [[nodiscard]] bool Add(qint64 seconds, long double telecomAmount, long double serviceAmount);

    qint64 Seconds() const { return seconds_; }
    qint64 TelecomTotal() const;
    qint64 ServiceTotal() const;
    qint64 GrandTotal() const { return TelecomTotal() + ServiceTotal(); }
    // The two cost sums as held, before their rounding to hundredths.
    long double TelecomSum() const { return telecom_; }
    long double ServiceSum() const { return service_; }
    // A sum as held, such as the end of a run of additions that SumRun knows without making them.
    static TotalsSum Held(qint64 seconds, long double telecom, long double service);

private:
    qint64 seconds_ = 0;
    long double telecom_ = 0;
    long double service_ = 0;
};

// A Duration written as the program writes it (two or three digits of hours, two of minutes and
// two of seconds, each pair after a colon), as its seconds; a cost field in plain money text
// (whole units, a point and two digits of hundredths) as its hundredths. Read without the
// general readings and giving what they give: the hundredths over 100 are the nearest real to
// the text, as ReadDecimalNumber reads it, both rounding the same quotient once. Nothing for any
// other text.
std::optional<qint64> PlainDurationSeconds(QStringView text);
std::optional<qint32> PlainHundredths(QStringView text);

// The sections from a label and a sum.
TotalsTexts TotalsTextsOf(const QString& label, const TotalsSum& sum);
// "Totals [All n Entries]".
QString AllEntriesLabel(int count);
// "Totals [n Selected Entries]".
QString SelectedEntriesLabel(int count);

// The sections for the whole log, or for the selected rows when more than one is selected (and
// then only those rows are read), summed as TotalsSum sums. Throws ConversionError as TotalsSum
// does, and then no section is produced.
TotalsTexts UpdateTotals(const RecordList& lines, const QList<int>& selectedRows);

// The totals of a log given a line at a time in row order, for a log that is never held whole:
// the sections that UpdateTotals gives over the same lines with the rows marked here selected.
// A failing line stops no reading; its error waits until the sections are asked for.
class LineTotals {
public:
    // The line of the next row, and whether the row is selected.
    void Add(QStringView line, bool selected);
    // Throws the ConversionError that UpdateTotals throws over the same lines.
    TotalsTexts Texts() const;
    // Whether the rows marked selected are what counts (CountedRows::SelectionMode).
    bool SelectionMode() const;

private:
    // A sum that ends at its first failing line and keeps that line's error.
    struct Tally {
        TotalsSum sum;
        std::optional<ConversionError> error;
        void Add(QStringView line);
    };
    // The whole log counts unless more than one row is selected, which only the end tells.
    Tally all_;
    Tally selected_;
    int count_ = 0;
    int selectedCount_ = 0;
};

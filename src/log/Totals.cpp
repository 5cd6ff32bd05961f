#include "log/Totals.h"

#include "log/CountedRows.h"
#include "records/AsciiDigits.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "tariff/TariffReal.h"
#include "tariff/TextConversions.h"

#include <cmath>
#include <optional>

namespace {

// So that the grand total of two sums stays in 64 bits.
constexpr long double MaxTotal = MaxAmount;

// The old six-byte real: every addition is held to a 40-bit significand. Nothing when the
// amount takes the sum beyond what a total holds.
std::optional<long double> Summed(long double sum, long double amount) {
    const long double next = std::isfinite(amount) ? StoreTariffReal(sum + amount) : amount;
    if (!(std::fabs(next * 100) <= MaxTotal)) {
        return std::nullopt;
    }
    return next;
}

// An amount that takes the sum beyond what a total holds cannot be read as an amount of money.
long double SumWith(long double sum, QStringView field) {
    const std::optional<long double> next = Summed(sum, ReadDecimalNumber(field).value_or(0));
    if (!next) {
        throw ConversionError(u'\'' + field.toString() +
                              QStringLiteral("' is not a valid floating point value"));
    }
    return *next;
}

constexpr qint64 MaxPlainHundredths = 99999999;

// Rounded once at the end, an exact half to even.
qint64 Hundredths(long double sum) {
    return RoundToHundredths(sum * 100);
}

} // namespace

void TotalsSum::Add(QStringView logLine) {
    Add(logLine, PlainFiguresOf(logLine));
}

std::optional<TotalsSum::PlainFigures> TotalsSum::PlainFiguresOf(QStringView logLine) {
    return PlainFiguresOf(SplitLogFields(logLine));
}

std::optional<TotalsSum::PlainFigures> TotalsSum::PlainFiguresOf(const LogFieldViews& fields) {
    const std::optional<qint64> seconds = PlainDurationSeconds(fields[LogField::Duration]);
    const std::optional<qint32> telecom = PlainHundredths(fields[LogField::TelecomAmount]);
    const std::optional<qint32> service = PlainHundredths(fields[LogField::ServiceAmount]);
    if (!seconds || !telecom || !service) {
        return std::nullopt;
    }
    return PlainFigures{*seconds, static_cast<long double>(*telecom) / 100,
                        static_cast<long double>(*service) / 100};
}

// A line as the program writes it is read by the plain readings; any other, and one whose amount
// takes a sum beyond what a total holds, by the rule's own, which names the failing field. A
// failing line adds nothing.
void TotalsSum::Add(QStringView logLine, const std::optional<PlainFigures>& figures) {
    if (figures && Add(figures->seconds, figures->telecom, figures->service)) {
        return;
    }
    const LogFieldViews fields = SplitLogFields(logLine);
    const qint64 seconds = DurationToSeconds(fields[LogField::Duration]);
    const long double telecom = SumWith(telecom_, fields[LogField::TelecomAmount]);
    const long double service = SumWith(service_, fields[LogField::ServiceAmount]);
    seconds_ += seconds;
    telecom_ = telecom;
    service_ = service;
}

bool TotalsSum::Add(qint64 seconds, long double telecomAmount, long double serviceAmount) {
    const std::optional<long double> telecom = Summed(telecom_, telecomAmount);
    const std::optional<long double> service = Summed(service_, serviceAmount);
    if (!telecom || !service) {
        return false;
    }
    seconds_ += seconds;
    telecom_ = *telecom;
    service_ = *service;
    return true;
}

TotalsSum TotalsSum::Held(qint64 seconds, long double telecom, long double service) {
    TotalsSum sum;
    sum.seconds_ = seconds;
    sum.telecom_ = telecom;
    sum.service_ = service;
    return sum;
}

qint64 TotalsSum::TelecomTotal() const {
    return Hundredths(telecom_);
}

qint64 TotalsSum::ServiceTotal() const {
    return Hundredths(service_);
}

// Each counted line is read once, in row order; it fails at the same record as a pass over the
// durations alone would. A selection's sums visit its own rows only.
TotalsTexts UpdateTotals(const RecordList& lines, const QList<int>& selectedRows) {
    const CountedRows counted(lines.Count(), selectedRows);
    TotalsSum sum;
    if (counted.SelectionMode()) {
        for (const int row : counted.Selected()) {
            sum.Add(lines.View(row));
        }
    } else {
        for (int row = 0; row < lines.Count(); ++row) {
            sum.Add(lines.View(row));
        }
    }
    const QString label = counted.SelectionMode() ? SelectedEntriesLabel(counted.SelectedCount())
                                                  : AllEntriesLabel(lines.Count());
    return TotalsTextsOf(label, sum);
}

std::optional<qint32> PlainHundredths(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    const qsizetype point = digits.size() - 3;
    if (point < 1 || digits.at(point) != u'.') {
        return std::nullopt;
    }
    qint64 value = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i == point) {
            continue;
        }
        if (!IsAsciiDigit(digits.at(i))) {
            return std::nullopt;
        }
        value = value * 10 + (digits.at(i).unicode() - u'0');
        if (value > MaxPlainHundredths) {
            return std::nullopt;
        }
    }
    return static_cast<qint32>(negative ? -value : value);
}

std::optional<qint64> PlainDurationSeconds(QStringView text) {
    const qsizetype hours = text.size() - 6;
    if (hours < 2 || hours > 3 || text.at(hours) != u':' || text.at(hours + 3) != u':') {
        return std::nullopt;
    }
    return DigitDurationSeconds(text);
}

QString AllEntriesLabel(int count) {
    return QStringLiteral("Totals [All ") + QString::number(count) + QStringLiteral(" Entries]");
}

QString SelectedEntriesLabel(int count) {
    return QStringLiteral("Totals [") + QString::number(count) +
           QStringLiteral(" Selected Entries]");
}

TotalsTexts TotalsTextsOf(const QString& label, const TotalsSum& sum) {
    TotalsTexts totals;
    totals.sections[0] = QStringLiteral(" ");
    totals.sections[1] = label;
    totals.sections[2] = SecondsToDuration(sum.Seconds());
    totals.sections[3] = MoneyText(sum.TelecomTotal());
    totals.sections[4] = MoneyText(sum.ServiceTotal());
    totals.sections[5] = MoneyText(sum.GrandTotal());
    return totals;
}

void LineTotals::Tally::Add(QStringView line) {
    if (error) {
        return;
    }
    try {
        sum.Add(line);
    } catch (const ConversionError& failed) {
        error = failed;
    }
}

// UpdateTotals reads the selected rows, ascending, or every row: each tally meets the lines it
// would read in the order it would read them.
void LineTotals::Add(QStringView line, bool selected) {
    ++count_;
    all_.Add(line);
    if (selected) {
        ++selectedCount_;
        selected_.Add(line);
    }
}

bool LineTotals::SelectionMode() const {
    return CountedRows::IsSelectionMode(selectedCount_);
}

TotalsTexts LineTotals::Texts() const {
    const bool selectionMode = SelectionMode();
    const Tally& counted = selectionMode ? selected_ : all_;
    if (counted.error) {
        throw *counted.error;
    }
    return TotalsTextsOf(selectionMode ? SelectedEntriesLabel(selectedCount_)
                                       : AllEntriesLabel(count_),
                         counted.sum);
}

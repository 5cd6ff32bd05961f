#include "records/AsciiDigits.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QVarLengthArray>
#include <array>
#include <optional>

namespace {

constexpr int MaxNumberDigits = 4;

struct Number {
    int value;
    qsizetype digits;
};

// Reads the numbers, separators and markers of a date and time text from left to right;
// blanks before each of them are skipped.
class MomentScanner {
public:
    explicit MomentScanner(QStringView text)
        : text_(text) {}

    bool AtEnd() {
        SkipBlanks();
        return pos_ == text_.size();
    }

    std::optional<Number> ScanNumber() {
        SkipBlanks();
        const qsizetype start = pos_;
        int value = 0;
        while (pos_ < text_.size() && IsAsciiDigit(text_.at(pos_))) {
            if (pos_ - start == MaxNumberDigits) {
                return std::nullopt;
            }
            value = value * 10 + (text_.at(pos_).unicode() - u'0');
            ++pos_;
        }
        if (pos_ == start) {
            return std::nullopt;
        }
        return Number{value, pos_ - start};
    }

    bool ScanChar(QChar c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_.at(pos_) == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool ScanMarker(QStringView marker) {
        SkipBlanks();
        if (marker.isEmpty() || !text_.mid(pos_).startsWith(marker, Qt::CaseInsensitive)) {
            return false;
        }
        pos_ += marker.size();
        return true;
    }

private:
    void SkipBlanks() { pos_ = ::SkipBlanks(text_, pos_); }

    QStringView text_;
    qsizetype pos_ = 0;
};

// Years written with one or two digits lie in one fixed hundred years, the same everywhere,
// so that moments compare and billing months count alike across the turn of the century.
int FullYear(const Number& year) {
    if (year.digits > 2) {
        return year.value;
    }
    return year.value < 80 ? 2000 + year.value : 1900 + year.value;
}

std::optional<QDate> DateOf(int year, int month, int day) {
    if (!QDate::isValid(year, month, day)) {
        return std::nullopt;
    }
    return QDate(year, month, day);
}

// Without a year given, a date of day and month alone falls in the present year.
std::optional<QDate> ScanDate(MomentScanner& scanner, const CurrentYearFn& currentYear) {
    const DateFormat& format = DateFormat::Current();
    const std::optional<Number> first = scanner.ScanNumber();
    if (!first || !scanner.ScanChar(format.dateSeparator)) {
        return std::nullopt;
    }
    const std::optional<Number> second = scanner.ScanNumber();
    if (!second) {
        return std::nullopt;
    }
    if (!scanner.ScanChar(format.dateSeparator)) {
        const int year = currentYear ? currentYear() : QDate::currentDate().year();
        return format.order == DateFormat::Order::DayMonthYear
                   ? DateOf(year, second->value, first->value)
                   : DateOf(year, first->value, second->value);
    }
    const std::optional<Number> third = scanner.ScanNumber();
    if (!third) {
        return std::nullopt;
    }
    // Some short dates end in the separator ("2024. 03. 10."); the text they write reads back.
    scanner.ScanChar(format.dateSeparator);
    switch (format.order) {
    case DateFormat::Order::DayMonthYear:
        return DateOf(FullYear(*third), second->value, first->value);
    case DateFormat::Order::YearMonthDay:
        return DateOf(FullYear(*first), second->value, third->value);
    case DateFormat::Order::MonthDayYear:
        break;
    }
    return DateOf(FullYear(*third), first->value, second->value);
}

std::optional<QTime> ScanTime(MomentScanner& scanner) {
    const DateFormat& format = DateFormat::Current();
    const std::optional<Number> hours = scanner.ScanNumber();
    if (!hours || !scanner.ScanChar(format.timeSeparator)) {
        return std::nullopt;
    }
    const std::optional<Number> minutes = scanner.ScanNumber();
    if (!minutes) {
        return std::nullopt;
    }
    int second = 0;
    if (scanner.ScanChar(format.timeSeparator)) {
        const std::optional<Number> seconds = scanner.ScanNumber();
        if (!seconds) {
            return std::nullopt;
        }
        second = seconds->value;
    }
    int hour = hours->value;
    const bool morning = scanner.ScanMarker(format.amText) || scanner.ScanMarker(u"AM");
    const bool afternoon =
        !morning && (scanner.ScanMarker(format.pmText) || scanner.ScanMarker(u"PM"));
    if (morning || afternoon) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        hour = (hour % 12) + (afternoon ? 12 : 0);
    }
    if (hour >= 24 || minutes->value >= 60 || second >= 60) {
        return std::nullopt;
    }
    return QTime(hour, minutes->value, second);
}

ConversionError NotADateAndTime(QStringView text) {
    return ConversionError(u'\'' + text.toString() +
                           QStringLiteral("' is not a valid date and time"));
}

Moment ReadMoment(QStringView text, const CurrentYearFn& currentYear) {
    MomentScanner scanner(text);
    const std::optional<QDate> date = ScanDate(scanner, currentYear);
    if (!date) {
        throw NotADateAndTime(text);
    }
    if (scanner.AtEnd()) {
        return Moment{*date, QTime(0, 0)};
    }
    const std::optional<QTime> time = ScanTime(scanner);
    if (!time || !scanner.AtEnd()) {
        throw NotADateAndTime(text);
    }
    return Moment{*date, *time};
}

QDate ReadDate(QStringView text, const CurrentYearFn& currentYear) {
    MomentScanner scanner(text);
    const std::optional<QDate> date = ScanDate(scanner, currentYear);
    if (!date || !scanner.AtEnd()) {
        throw ConversionError(u'\'' + text.toString() + QStringLiteral("' is not a valid date"));
    }
    return *date;
}

// The numbers of a text that is only ASCII digits and the separator between them: 1 to 4
// digits each, as many as numbers has room for.
template <std::size_t Count>
bool ReadPlainNumbers(QStringView text, QChar separator, std::array<Number, Count>& numbers) {
    qsizetype at = 0;
    for (std::size_t n = 0; n < Count; ++n) {
        if (n > 0) {
            if (at == text.size() || text[at] != separator) {
                return false;
            }
            ++at;
        }
        const qsizetype start = at;
        int value = 0;
        while (at < text.size() && IsAsciiDigit(text[at]) && at - start < MaxNumberDigits) {
            value = value * 10 + (text[at].unicode() - u'0');
            ++at;
        }
        if (at == start) {
            return false;
        }
        numbers[n] = Number{value, at - start};
    }
    return at == text.size();
}

// A date of three numbers and a time of hours and minutes, with nothing else in either, as the
// program writes them: the scanner reads exactly these numbers from such a text (no blank to
// skip, no marker, no fifth digit, the separators no digits), so its moment is theirs whenever
// they name one. Anything else is left to the scanner, which also words the error.
std::optional<Moment> PlainMoment(QStringView date, QStringView time) {
    const DateFormat& format = DateFormat::Current();
    if (IsAsciiDigit(format.dateSeparator) || IsAsciiDigit(format.timeSeparator) ||
        format.dateSeparator == u' ' || format.timeSeparator == u' ') {
        return std::nullopt;
    }
    std::array<Number, 3> d{};
    std::array<Number, 2> t{};
    if (!ReadPlainNumbers(date, format.dateSeparator, d) ||
        !ReadPlainNumbers(time, format.timeSeparator, t) || t[0].value >= 24 || t[1].value >= 60) {
        return std::nullopt;
    }
    std::optional<QDate> day;
    switch (format.order) {
    case DateFormat::Order::DayMonthYear:
        day = DateOf(FullYear(d[2]), d[1].value, d[0].value);
        break;
    case DateFormat::Order::YearMonthDay:
        day = DateOf(FullYear(d[0]), d[1].value, d[2].value);
        break;
    case DateFormat::Order::MonthDayYear:
        day = DateOf(FullYear(d[2]), d[0].value, d[1].value);
        break;
    }
    if (!day) {
        return std::nullopt;
    }
    return Moment{*day, QTime(t[0].value, t[1].value)};
}

} // namespace

Moment TextToMoment(QStringView text, const CurrentYearFn& currentYear) {
    return ReadMoment(text, currentYear);
}

Moment TextToMoment(QStringView text, int currentYear) {
    return ReadMoment(text, [currentYear] { return currentYear; });
}

Moment TextToMoment(QStringView text) {
    return ReadMoment(text, nullptr);
}

QDate TextToDate(QStringView text, int currentYear) {
    return ReadDate(text, [currentYear] { return currentYear; });
}

QDate TextToDate(QStringView text) {
    return ReadDate(text, nullptr);
}

// Held on the stack, since every record of a recost reads its moment.
Moment JoinedMoment(QStringView date, QStringView time, QStringView suffix,
                    const CurrentYearFn& currentYear) {
    if (suffix.isEmpty()) {
        if (const std::optional<Moment> plain = PlainMoment(date, time)) {
            return *plain;
        }
    }
    QVarLengthArray<QChar, 96> text;
    text.append(date.constData(), date.size());
    text.append(u' ');
    text.append(time.constData(), time.size());
    text.append(suffix.constData(), suffix.size());
    return ReadMoment(QStringView(text.constData(), text.size()), currentYear);
}

Moment RecordMoment(QStringView logLine, const CurrentYearFn& currentYear) {
    return JoinedMoment(TabFieldView(logLine, LogField::Date),
                        TabFieldView(logLine, LogField::Time), {}, currentYear);
}

Moment RecordMoment(QStringView logLine) {
    return RecordMoment(logLine, nullptr);
}

Moment RecordMoment(const LogFieldViews& fields) {
    return JoinedMoment(fields[LogField::Date], fields[LogField::Time], {}, nullptr);
}

std::optional<Moment> ReadableRecordMoment(QStringView logLine, const CurrentYearFn& currentYear) {
    try {
        return RecordMoment(logLine, currentYear);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::optional<Moment> ReadableRecordMoment(QStringView logLine) {
    return ReadableRecordMoment(logLine, nullptr);
}

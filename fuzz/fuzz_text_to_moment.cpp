// Dates and times typed or read from records, in each order of day, month and year and with
// each common separator: reading gives a valid moment or the conversion error, and the text the
// program writes for a moment reads back as the same moment.

#include "FuzzSupport.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <array>

namespace {

DateFormat FormatOf(uint8_t choice) {
    constexpr std::array<QChar, 3> Separators{u'/', u'.', u'-'};
    const QChar separator = Separators.at((choice / 3) % Separators.size());
    DateFormat format;
    format.dateSeparator = separator;
    switch (choice % 3) {
    case 0:
        format.order = DateFormat::Order::MonthDayYear;
        format.shortDateFormat = u'M' + separator + u'd' + separator + QStringLiteral("yy");
        break;
    case 1:
        format.order = DateFormat::Order::DayMonthYear;
        format.shortDateFormat = QStringLiteral("dd") + separator + QStringLiteral("MM") +
                                 separator + QStringLiteral("yy");
        break;
    default:
        format.order = DateFormat::Order::YearMonthDay;
        format.shortDateFormat = QStringLiteral("yyyy") + separator + QStringLiteral("MM") +
                                 separator + QStringLiteral("dd");
        break;
    }
    return format;
}

// A moment read, or the message of the error that reading gave.
struct Reading {
    Moment moment;
    QString error;

    friend bool operator==(const Reading&, const Reading&) = default;
};

template <typename Read> Reading ReadingOf(Read read) {
    Reading reading;
    try {
        reading.moment = read();
    } catch (const ConversionError& error) {
        reading.error = error.Message();
    }
    return reading;
}

// A record's Date and Time fields, read without joining them, read as their joined text does.
void RequireJoinedReadsAsText(QStringView text, int currentYear) {
    const qsizetype blank = text.indexOf(u' ');
    const QStringView date = blank < 0 ? text : text.left(blank);
    const QStringView time = blank < 0 ? QStringView() : text.mid(blank + 1);
    const CurrentYearFn year = [currentYear] {
        return currentYear;
    };
    Require(ReadingOf([&] { return JoinedMoment(date, time, {}, year); }) ==
                ReadingOf([&] { return TextToMoment(QString(date + u' ' + time), currentYear); }),
            "date and time read apart as joined");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const DateFormat format = FormatOf(input.ConsumeIntegral<uint8_t>());
    DateFormat::SetCurrent(format);
    // The year a date of day and month alone falls in is the present one, a year of four digits.
    const int currentYear = input.ConsumeIntegralInRange<int>(1, 9999);
    const QString text = RemainingText(input);
    RequireJoinedReadsAsText(text, currentYear);

    Moment moment;
    try {
        moment = TextToMoment(text, currentYear);
    } catch (const ConversionError&) {
        return 0;
    }
    Require(moment.date.isValid() && moment.time.isValid(), "a moment read is a valid moment");
    Require(moment.date.year() >= 1 && moment.date.year() <= 9999,
            "a year read has at most four digits");

    // Two-digit years name 1980 to 2079 only.
    const bool twoDigitYears = format.order != DateFormat::Order::YearMonthDay;
    if (twoDigitYears && (moment.date.year() < 1980 || moment.date.year() > 2079)) {
        return 0;
    }
    const QString written = ShortDateText(moment.date) + u' ' + ClockText(moment.time);
    const Moment reread = TextToMoment(written, currentYear);
    Require(reread.date == moment.date, "a date written reads back");
    Require(reread.time.hour() == moment.time.hour() &&
                reread.time.minute() == moment.time.minute(),
            "a time written reads back to the minute");
    return 0;
}

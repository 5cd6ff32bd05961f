/*
 * Turns dates and moments from the command line into the program's own values. ISO forms are
 * recognized and checked here, while other text goes to the shared conversions, which read the
 * user's form. CliMomentText only rewrites text, so PresentMoment passes its result on to
 * TextToMoment, or reads the clock when --at is absent.
 */
#include "CliDates.h"

#include "CliContext.h"
#include "platform/Clock.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QRegularExpression>
#include <QTime>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression IsoDay(u"^(\\d{4})-(\\d{2})-(\\d{2})$"_s);
// The time may be left out whole, but hours need minutes; only the seconds are optional within it.
const QRegularExpression
    IsoMoment(u"^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"_s);
// What begins as an ISO day is meant as one, whatever follows it.
const QRegularExpression IsoStart(u"^\\d{4}-\\d{2}-\\d{2}"_s);

QDate DayOf(const QRegularExpressionMatch& match) {
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

// The day in the order and with the separator of the user's form, the year in full, which
// the reading of that form takes as it stands.
QString UserFormDay(const QDate& day) {
    const DateFormat& format = DateFormat::Current();
    const QString year = QString::number(day.year());
    const QString month = QString::number(day.month());
    const QString dayOfMonth = QString::number(day.day());
    const QChar separator = format.dateSeparator;
    switch (format.order) {
    case DateFormat::Order::DayMonthYear:
        return dayOfMonth + separator + month + separator + year;
    case DateFormat::Order::YearMonthDay:
        return year + separator + month + separator + dayOfMonth;
    case DateFormat::Order::MonthDayYear:
        break;
    }
    return month + separator + dayOfMonth + separator + year;
}

} // namespace

QDate CliDate(const QString& text) {
    const QRegularExpressionMatch match = IsoDay.match(text);
    if (!match.hasMatch()) {
        return TextToDate(text);
    }
    // The pattern checks digits only, so 2025-02-30 gets this far and is refused as an invalid
    // day.
    const QDate day = DayOf(match);
    if (!day.isValid()) {
        throw ConversionError(u'\'' + text + u"' is not a valid date"_s);
    }
    return day;
}

QString CliMomentText(const QString& text) {
    if (!IsoStart.match(text).hasMatch()) {
        return text;
    }
    const QRegularExpressionMatch match = IsoMoment.match(text);
    // Text such as "2025-03-04 10" begins as an ISO day but fails the full pattern. The null day
    // then leads to the error below rather than to a reading in the user's form.
    const QDate day = match.hasMatch() ? DayOf(match) : QDate();
    // A missing time means midnight. Missing seconds are captured as empty text, which toInt turns
    // into 0.
    const QTime time = match.captured(4).isEmpty()
                           ? QTime(0, 0)
                           : QTime(match.captured(4).toInt(), match.captured(5).toInt(),
                                   match.captured(6).toInt());
    if (!day.isValid() || !time.isValid()) {
        throw ConversionError(u'\'' + text + u"' is not a valid date and time"_s);
    }
    const QChar separator = DateFormat::Current().timeSeparator;
    // With month/day/year order and the separators / and :, 2025-03-04T09:05 becomes 3/4/2025
    // 9:05:00.
    return UserFormDay(day) + u' ' + QString::number(time.hour()) + separator +
           QString::number(time.minute()).rightJustified(2, u'0') + separator +
           QString::number(time.second()).rightJustified(2, u'0');
}

Moment PresentMoment(const CliContext& context) {
    if (const std::optional<QString> at = context.Option(QStringLiteral("--at"))) {
        return TextToMoment(CliMomentText(*at));
    }
    // One reading supplies both day and time, so midnight cannot fall between them. Milliseconds
    // are dropped: 14:05:09.730 becomes 14:05:09.
    const QDateTime now = SystemClock().Now();
    return Moment{now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())};
}

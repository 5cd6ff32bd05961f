/*
 * Converts between seconds and durations written as hours, minutes and seconds. Reading tries the
 * strict all-digit form first and falls back to a lenient one that takes the parts by position;
 * both fix those positions by the length of the text alone. Writing goes through one function that
 * puts the sign in front of the formatted magnitude.
 */
#include "records/AsciiDigits.h"
#include "tariff/TextConversions.h"

namespace {

QString TwoDigits(quint64 value) {
    return QString::number(value).rightJustified(2, u'0');
}

quint64 Magnitude(qint64 value) {
    // Negating as unsigned also holds for the smallest qint64, whose magnitude does not fit in a
    // qint64.
    return value < 0 ? quint64{0} - static_cast<quint64>(value) : static_cast<quint64>(value);
}

QString SecondsText(qint64 seconds) {
    const quint64 s = Magnitude(seconds);
    const quint64 m = s / 60;
    // Two digits are a minimum: 360123 seconds give "100:02:03".
    const QString text = TwoDigits(m / 60) + u':' + TwoDigits(m % 60) + u':' + TwoDigits(s % 60);
    return seconds < 0 ? u'-' + text : text;
}

} // namespace

std::optional<qint64> DigitDurationSeconds(QStringView text) {
    // Two hour digits in 8 characters, three in 9, as DurationToSeconds reads them by the length.
    if (text.size() != 8 && text.size() != 9) {
        return std::nullopt;
    }
    const qsizetype hoursWidth = text.size() - 6;
    const qsizetype minutesAt = hoursWidth + 1;
    const qsizetype secondsAt = hoursWidth + 4;
    const auto digit = [&](qsizetype at) {
        return IsAsciiDigit(text[at]);
    };
    const auto value = [&](qsizetype at) {
        return qint64{text[at].unicode() - u'0'};
    };
    qint64 hours = 0;
    for (qsizetype at = 0; at < hoursWidth; ++at) {
        if (!digit(at)) {
            return std::nullopt;
        }
        hours = hours * 10 + value(at);
    }
    if (!digit(minutesAt) || !digit(minutesAt + 1) || !digit(secondsAt) || !digit(secondsAt + 1)) {
        return std::nullopt;
    }
    // Minutes and seconds above 59 are not refused but carried: "00:75:00" gives 4500.
    return hours * 3600 + (value(minutesAt) * 10 + value(minutesAt + 1)) * 60 +
           value(secondsAt) * 10 + value(secondsAt + 1);
}

qint64 DurationToSeconds(QStringView text) {
    // Read at once as the program writes durations: the recost reads the Duration of every
    // record.
    if (const std::optional<qint64> digits = DigitDurationSeconds(text)) {
        return *digits;
    }
    // The width of the hours follows from the length alone; separator places are not looked at.
    const qsizetype hoursWidth = text.size() > 8 ? 3 : 2;
    const qsizetype minutesAt = hoursWidth + 1;
    const qsizetype secondsAt = hoursWidth + 4;
    const qint64 seconds = WholeNumberValue(text.mid(qMin(secondsAt, text.size()), 2));
    const qint64 minutes = WholeNumberValue(text.mid(qMin(minutesAt, text.size()), 2));
    const qint64 hours = WholeNumberValue(text.left(hoursWidth));
    return hours * 3600 + minutes * 60 + seconds;
}

QString MillisecondsToDuration(qint64 ms) {
    // The division drops the fraction toward zero, so 1999 gives "00:00:01" and -999 gives
    // "00:00:00" without a sign.
    return SecondsText(ms / 1000);
}

QString SecondsToDuration(qint64 seconds) {
    return SecondsText(seconds);
}

QString TypedDuration(QStringView typed) {
    // Only one leading character goes, and only from more than 8: "001:02:03" becomes "01:02:03",
    // while "100:02:03" stays.
    if (typed.size() > 8 && (typed.front() == u' ' || typed.front() == u'0')) {
        return typed.sliced(1).toString();
    }
    return typed.toString();
}

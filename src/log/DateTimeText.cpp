/*
 * Writes a time by walking the current long time format from left to right, and puts the short
 * date in front for a full moment. LongTimeText looks for a marker first, because that decides
 * whether h runs to 12 or to 23; then each quoted text, marker or run of letters moves the
 * position past itself.
 */
#include "log/DateTimeText.h"

#include "tariff/DateFormat.h"

#include <optional>

namespace {

qsizetype RunLength(const QString& format, qsizetype from) {
    qsizetype end = from;
    while (end < format.size() && format.at(end) == format.at(from)) {
        ++end;
    }
    return end - from;
}

QString Padded(int value, qsizetype width) {
    return QString::number(value).rightJustified(width, u'0');
}

// A doubled quote flips the state twice and so leaves it as it was; an a inside quoted text is no
// marker.
bool HasMarker(const QString& format) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && (c == u'a' || c == u'A')) {
            return true;
        }
    }
    return false;
}

// "A" or "AP" gives the marker in capitals, "a" or "ap" in small letters, "Ap" or "aP" as the
// system writes it.
QString MarkerText(const QTime& time, const QString& format, qsizetype& i) {
    const DateFormat& system = DateFormat::Current();
    const QString& marker = time.hour() < 12 ? system.amText : system.pmText;
    const QChar first = format.at(i++);
    std::optional<QChar> second;
    if (i < format.size() && (format.at(i) == u'p' || format.at(i) == u'P')) {
        second = format.at(i++);
    }
    // Only a second letter of the other case gives the system's own spelling; a lone A or a still
    // sets the case of the whole marker.
    if (second && second->isUpper() != first.isUpper()) {
        return marker;
    }
    return first.isUpper() ? marker.toUpper() : marker.toLower();
}

// Text between single quotes is written as it stands; two quotes in a row are one quote, inside
// quoted text or outside it. Returns the position after the quoted text.
qsizetype QuotedText(const QString& format, qsizetype i, QString& text) {
    ++i;
    if (i < format.size() && format.at(i) == u'\'') {
        text += u'\'';
        return i + 1;
    }
    while (i < format.size()) {
        if (format.at(i) != u'\'') {
            text += format.at(i++);
        } else if (i + 1 < format.size() && format.at(i + 1) == u'\'') {
            text += u'\'';
            i += 2;
        } else {
            return i + 1;
        }
    }
    // A quote that is never closed takes the rest of the format as text.
    return i;
}

} // namespace

QString LongTimeText(const QTime& time) {
    const QString& format = DateFormat::Current().longTimeFormat;
    const bool twelveHour = HasMarker(format);
    QString text;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            i = QuotedText(format, i, text);
            continue;
        }
        if (c == u'a' || c == u'A') {
            text += MarkerText(time, format, i);
            continue;
        }
        // A longer run is written in parts: HHHH at nine o'clock takes two letters twice and gives
        // 0909. The width only pads, so z writes 5 as 5 and 123 as 123.
        const qsizetype width = qMin<qsizetype>(RunLength(format, i), c == u'z' ? 3 : 2);
        switch (c.unicode()) {
        case u'h':
            // Hours 0 and 12 both give 12, and 13 gives (13 + 11) % 12 + 1 = 1.
            text += Padded(twelveHour ? (time.hour() + 11) % 12 + 1 : time.hour(), width);
            break;
        case u'H':
            text += Padded(time.hour(), width);
            break;
        case u'm':
            text += Padded(time.minute(), width);
            break;
        case u's':
            text += Padded(time.second(), width);
            break;
        case u'z':
            text += Padded(time.msec(), width);
            break;
        default:
            text += c;
            i += 1;
            // The position has already moved by one here, so the step by width below must be
            // skipped.
            continue;
        }
        i += width;
    }
    return text;
}

QString DateTimeText(const QDateTime& moment) {
    QString text = moment.date().toString(DateFormat::Current().shortDateFormat);
    if (moment.time() != QTime(0, 0)) {
        text += u' ' + LongTimeText(moment.time());
    }
    return text;
}

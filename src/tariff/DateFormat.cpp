#include "tariff/DateFormat.h"

#include <optional>

namespace {

// The Qt format letters outside quoted text, each run given by its letter and length.
struct FormatField {
    QChar letter;
    qsizetype length;
};

QList<FormatField> FormatFields(const QString& format) {
    QList<FormatField> fields;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || !c.isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format.at(end) == c) {
            ++end;
        }
        fields.append({c, end - i});
        i = end;
    }
    return fields;
}

// A short date that names the month or the weekday in words cannot be typed as numbers, so
// such a locale falls back to the numeric defaults.
bool IsNumericDate(const QString& format) {
    bool day = false;
    bool month = false;
    bool year = false;
    for (const FormatField& field : FormatFields(format)) {
        if ((field.letter == u'd' || field.letter == u'M') && field.length > 2) {
            return false;
        }
        day = day || field.letter == u'd';
        month = month || field.letter == u'M';
        year = year || field.letter == u'y';
    }
    return day && month && year;
}

DateFormat::Order OrderOf(const QString& format) {
    for (const QChar c : format) {
        switch (c.toLower().unicode()) {
        case u'y':
            return DateFormat::Order::YearMonthDay;
        case u'd':
            return DateFormat::Order::DayMonthYear;
        case u'm':
            return DateFormat::Order::MonthDayYear;
        default:
            break;
        }
    }
    return DateFormat::Order::MonthDayYear;
}

QChar FirstNonLetter(const QString& format, qsizetype from, QChar fallback) {
    for (qsizetype i = from; i < format.size(); ++i) {
        if (!format.at(i).isLetter()) {
            return format.at(i);
        }
    }
    return fallback;
}

// The character after the hours, so that a marker placed before the time ("AP h:mm") is not
// taken for the separator.
QChar TimeSeparatorOf(const QString& format, QChar fallback) {
    qsizetype i = 0;
    while (i < format.size() && format.at(i).toLower() != u'h') {
        ++i;
    }
    while (i < format.size() && format.at(i).toLower() == u'h') {
        ++i;
    }
    if (i < format.size() && !format.at(i).isLetter()) {
        return format.at(i);
    }
    return fallback;
}

// The long time of a record's clock has no time zone; Qt's long formats append one ("t"), in
// brackets or after a comma in some locales ("H:mm:ss (t)", "H:mm:ss, t"), which go with it.
QString WithoutTimeZone(const QString& format) {
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
        }
        if (quoted || c != u't') {
            kept += c;
        }
    }
    kept.remove(QStringLiteral("()"));
    kept.remove(QStringLiteral("[]"));
    kept = kept.simplified();
    while (kept.endsWith(u',') || kept.endsWith(u' ')) {
        kept.chop(1);
    }
    return kept;
}

// Newer locale data put a narrow or non-breaking space where older data have a blank; both
// write the same text then, and a blank typed in its place reads back.
QString PlainBlanks(QString format) {
    for (QChar& c : format) {
        if (c.category() == QChar::Separator_Space) {
            c = u' ';
        }
    }
    return format;
}

// A locale's marker field stands for the marker as the locale writes it. Older locale data
// spell it "AP", which would write it in capitals, newer data "Ap"; older data also leave the
// day period of some locales as "B" (zh_TW), which is no format letter of Qt's.
QString MarkersAsWritten(const QString& format) {
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
        }
        if (quoted || (c != u'a' && c != u'A' && c != u'B')) {
            kept += c;
            continue;
        }
        kept += u"Ap";
        if (c != u'B' && i + 1 < format.size() && format.at(i + 1).toLower() == u'p') {
            ++i;
        }
    }
    return kept;
}

std::optional<DateFormat>& CurrentSlot() {
    static std::optional<DateFormat> current;
    return current;
}

quint64& GenerationSlot() {
    static quint64 generation = 0;
    return generation;
}

} // namespace

DateFormat DateFormat::FromLocale(const QLocale& locale) {
    DateFormat format;
    // Bidirectional marks between the numbers (Arabic locales) would stand between a number and
    // its separator in every date written, and such a date could not be read back.
    QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    shortDate.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    shortDate = PlainBlanks(shortDate);
    if (!IsNumericDate(shortDate)) {
        return format;
    }
    format.order = OrderOf(shortDate);
    format.shortDateFormat = shortDate;
    format.dateSeparator = FirstNonLetter(shortDate, 0, format.dateSeparator);
    format.timeSeparator =
        TimeSeparatorOf(locale.timeFormat(QLocale::ShortFormat), format.timeSeparator);
    format.longTimeFormat =
        MarkersAsWritten(PlainBlanks(WithoutTimeZone(locale.timeFormat(QLocale::LongFormat))));
    format.amText = locale.amText();
    format.pmText = locale.pmText();
    format.currencySymbol = locale.currencySymbol();
    return format;
}

const DateFormat& DateFormat::Current() {
    std::optional<DateFormat>& current = CurrentSlot();
    if (!current) {
        current = FromLocale(QLocale::system());
    }
    return *current;
}

void DateFormat::SetCurrent(const DateFormat& format) {
    CurrentSlot() = format;
    ++GenerationSlot();
}

quint64 DateFormat::Generation() {
    return GenerationSlot();
}

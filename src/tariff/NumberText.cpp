#include "records/Errors.h"
#include "tariff/TextConversions.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype SkipBlanks(QStringView text, qsizetype i) {
    while (i < text.size() && text.at(i) == u' ') {
        ++i;
    }
    return i;
}

qsizetype SkipDigits(QStringView text, qsizetype i) {
    while (i < text.size() && IsDigit(text.at(i))) {
        ++i;
    }
    return i;
}

// Decimal texts use the point whatever the process locale says, so they are converted in the
// C locale rather than the one the application set from the environment.
locale_t CNumericLocale() {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    return c;
}

} // namespace

std::optional<qint64> ReadWholeNumber(QStringView text) {
    qsizetype i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    const qsizetype digits = i;
    qint64 value = 0;
    for (; i < text.size() && IsDigit(text.at(i)); ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > qint64{std::numeric_limits<qint32>::max()} + 1) {
            return std::nullopt;
        }
    }
    if (i == digits || i != text.size()) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return value;
}

qint64 WholeNumberValue(QStringView text) {
    const std::optional<qint64> value = ReadWholeNumber(text);
    if (!value) {
        throw ConversionError(u'\'' + text.toString() +
                              QStringLiteral("' is not a valid integer value"));
    }
    return *value;
}

std::optional<long double> ReadDecimalNumber(QStringView text) {
    const qsizetype start = SkipBlanks(text, 0);
    qsizetype i = start;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        ++i;
    }
    const qsizetype integerStart = i;
    i = SkipDigits(text, i);
    bool digitRead = i > integerStart;
    if (i < text.size() && text.at(i) == u'.') {
        const qsizetype fractionStart = ++i;
        i = SkipDigits(text, i);
        digitRead = digitRead || i > fractionStart;
    }
    if (i < text.size() && (text.at(i) == u'E' || text.at(i) == u'e')) {
        ++i;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
            ++i;
        }
        const qsizetype exponentStart = i;
        i = SkipDigits(text, i);
        if (i == exponentStart) {
            return std::nullopt;
        }
    }
    // Without a digit the text is a lone point (which reads as 0) or no number at all.
    if (i != text.size() || !digitRead) {
        return std::nullopt;
    }
    const QByteArray ascii = text.mid(start).toLatin1();
    return strtold_l(ascii.constData(), nullptr, CNumericLocale());
}

long double DecimalValue(QStringView text) {
    const long double value = ReadDecimalNumber(text).value_or(0);
    // A value too large for any real is not a number the tariff can hold.
    return std::isfinite(value) ? value : 0;
}

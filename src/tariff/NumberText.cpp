#include "records/AsciiDigits.h"
#include "records/Errors.h"
#include "tariff/TextConversions.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// Decimal texts use the point whatever the process locale says, so they are converted in the
// C locale rather than the one the application set from the environment.
locale_t CNumericLocale() {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    return c;
}

enum class DecimalFit {
    None,
    // A point with no digit before or after it: it fits the grammar and reads as 0.
    LonePoint,
    Number
};

DecimalFit FitDecimal(QStringView text) {
    qsizetype i = SkipBlanks(text, 0);
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        ++i;
    }
    const qsizetype integerStart = i;
    i = SkipDigits(text, i);
    bool digitRead = i > integerStart;
    bool pointRead = false;
    if (i < text.size() && text.at(i) == u'.') {
        pointRead = true;
        const qsizetype fractionStart = ++i;
        i = SkipDigits(text, i);
        digitRead = digitRead || i > fractionStart;
    }
    if (!digitRead && !pointRead) {
        return DecimalFit::None;
    }
    if (i < text.size() && (text.at(i) == u'E' || text.at(i) == u'e')) {
        ++i;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
            ++i;
        }
        const qsizetype exponentStart = i;
        i = SkipDigits(text, i);
        if (i == exponentStart) {
            return DecimalFit::None;
        }
    }
    if (i != text.size()) {
        return DecimalFit::None;
    }
    return digitRead ? DecimalFit::Number : DecimalFit::LonePoint;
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
    for (; i < text.size() && IsAsciiDigit(text.at(i)); ++i) {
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

bool FitsDecimalGrammar(QStringView text) {
    return FitDecimal(text) != DecimalFit::None;
}

std::optional<long double> ReadDecimalNumber(QStringView text) {
    if (FitDecimal(text) != DecimalFit::Number) {
        return std::nullopt;
    }
    const QByteArray ascii = text.mid(SkipBlanks(text, 0)).toLatin1();
    return strtold_l(ascii.constData(), nullptr, CNumericLocale());
}

long double DecimalValue(QStringView text) {
    const long double value = ReadDecimalNumber(text).value_or(0);
    // A value too large for any real is not a number the tariff can hold.
    return std::isfinite(value) ? value : 0;
}

#include "records/AsciiDigits.h"
#include "records/Errors.h"
#include "tariff/TextConversions.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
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

// A number of at most 19 significant digits is a whole number m below 2^64 and a power of ten
// 10^k: both are exact extended reals while |k| <= 27, so the one multiplication or division
// of the two rounds to the nearest real exactly as the C library's reading does. Nothing for
// the rest, which the library reads. The text fits the grammar as a number, blanks skipped.
std::optional<long double> ReadShortNumber(QStringView text) {
    static constexpr long double PowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                                  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                                  1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                                  1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    constexpr int MaxDigits = 19;
    constexpr int MaxPower = 27;
    qsizetype i = 0;
    const bool negative = text.at(0) == u'-';
    if (text.at(0) == u'-' || text.at(0) == u'+') {
        ++i;
    }
    std::uint64_t whole = 0;
    int digits = 0;
    int power = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.') {
            inFraction = true;
            continue;
        }
        if (!IsAsciiDigit(c)) {
            break;
        }
        if (whole != 0 || c != u'0') {
            if (++digits > MaxDigits) {
                return std::nullopt;
            }
            whole = whole * 10 + (c.unicode() - u'0');
        }
        power -= inFraction ? 1 : 0;
    }
    if (i < text.size()) {
        // The exponent: a few digits at most can leave the power in range.
        const bool down = text.at(++i) == u'-';
        i += text.at(i) == u'-' || text.at(i) == u'+' ? 1 : 0;
        int exponent = 0;
        for (; i < text.size(); ++i) {
            exponent = exponent * 10 + (text.at(i).unicode() - u'0');
            if (exponent > 2 * MaxPower + MaxDigits) {
                return std::nullopt;
            }
        }
        power += down ? -exponent : exponent;
    }
    if (power < -MaxPower || power > MaxPower) {
        return std::nullopt;
    }
    const auto magnitude = static_cast<long double>(whole);
    const long double value =
        power < 0 ? magnitude / PowersOfTen[-power] : magnitude * PowersOfTen[power];
    return negative ? -value : value;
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
    const QStringView number = text.sliced(SkipBlanks(text, 0));
    if (const std::optional<long double> value = ReadShortNumber(number)) {
        return value;
    }
    const QByteArray ascii = number.toLatin1();
    return strtold_l(ascii.constData(), nullptr, CNumericLocale());
}

long double DecimalValue(QStringView text) {
    const long double value = ReadDecimalNumber(text).value_or(0);
    // A value too large for any real is not a number the tariff can hold.
    return std::isfinite(value) ? value : 0;
}

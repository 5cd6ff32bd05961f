/*
 * Turns an amount in hundredths into text with two decimals, filling a buffer from its end because
 * the digits come out lowest first.
 */
#include "tariff/TextConversions.h"

#include <algorithm>
#include <array>

// Written digit by digit: the recost writes three amounts for every record of the log.
qsizetype WriteMoneyText(qint64 amount, QChar* out, int integerPlaces) {
    // Negating in unsigned arithmetic keeps the lowest qint64 from overflowing.
    quint64 magnitude =
        amount < 0 ? quint64{0} - static_cast<quint64>(amount) : static_cast<quint64>(amount);
    std::array<char16_t, MoneyTextLength> text{};
    std::size_t start = text.size();
    const auto put = [&](quint64 digit) {
        text[--start] = static_cast<char16_t>(u'0' + digit);
    };
    put(magnitude % 10);
    put(magnitude / 10 % 10);
    text[--start] = u'.';
    magnitude /= 100;
    // Pads with zeros up to integerPlaces and goes on while digits remain: with one place, 5 gives
    // 0.05 and 123456 gives 1234.56.
    for (int places = 0; places < integerPlaces || magnitude > 0; ++places) {
        put(magnitude % 10);
        magnitude /= 10;
    }
    if (amount < 0) {
        text[--start] = u'-';
    }
    // No terminating null is written, so callers need the returned length.
    const auto length = static_cast<qsizetype>(text.size() - start);
    std::copy_n(text.data() + start, length, reinterpret_cast<char16_t*>(out));
    return length;
}

QString MoneyText(qint64 amount) {
    std::array<QChar, MoneyTextLength> text;
    return QString(text.data(), WriteMoneyText(amount, text.data()));
}

QString PlainMoneyText(qint64 amount) {
    std::array<QChar, MoneyTextLength> text;
    return QString(text.data(), WriteMoneyText(amount, text.data(), 1));
}

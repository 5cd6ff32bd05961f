#include "tariff/TextConversions.h"

#include <array>

// Written digit by digit: the recost writes three amounts for every record of the log.
QString MoneyText(qint64 amount) {
    quint64 magnitude =
        amount < 0 ? quint64{0} - static_cast<quint64>(amount) : static_cast<quint64>(amount);
    std::array<char16_t, 24> text{};
    std::size_t start = text.size();
    const auto put = [&](quint64 digit) {
        text[--start] = static_cast<char16_t>(u'0' + digit);
    };
    put(magnitude % 10);
    put(magnitude / 10 % 10);
    text[--start] = u'.';
    magnitude /= 100;
    put(magnitude % 10);
    magnitude /= 10;
    do {
        put(magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (amount < 0) {
        text[--start] = u'-';
    }
    return QString(reinterpret_cast<const QChar*>(text.data() + start),
                   static_cast<qsizetype>(text.size() - start));
}

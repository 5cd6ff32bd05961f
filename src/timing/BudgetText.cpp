/*
 * Converts the three limits of a budget between text and the numbers the rules compare:
 * hundredths, seconds and bytes. The Read functions for stored texts turn anything unusable into
 * 0, which means no limit, and the text functions write 0 as an empty text. The dialog's volume
 * has its own pair, because a typed mistake must be told apart from an empty field.
 */
#include "timing/BudgetText.h"

#include "log/VolumeText.h"
#include "tariff/TariffReal.h"
#include "tariff/TextConversions.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// A budget beyond what a month of amounts can reach is no budget the user can mean.
constexpr qint64 LargestBudget = std::numeric_limits<qint32>::max();
// The settings read whole numbers of 64 bits with their sign.
constexpr quint64 LargestVolume = std::numeric_limits<qint64>::max();

} // namespace

qint64 ReadBudgetMoney(QStringView text) {
    const long double value = DecimalValue(text.trimmed());
    // Written as a negated comparison so that a value that is not a number fails too. "25.00"
    // passes and becomes 2500 hundredths.
    if (!(value > 0) || value * 100 > LargestBudget) {
        return 0;
    }
    return RoundToHundredths(value * 100);
}

qint64 ReadBudgetTime(QStringView text) {
    const QStringView trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    if (colon < 0) {
        return 0;
    }
    const std::optional<qint64> hours = ReadWholeNumber(trimmed.left(colon));
    const std::optional<qint64> minutes = ReadWholeNumber(trimmed.mid(colon + 1));
    // Bounding the hours first keeps the multiplication below from overflowing. "020:30" gives (20
    // * 60 + 30) * 60 = 73800 seconds.
    if (!hours || !minutes || *hours < 0 || *minutes < 0 || *minutes >= 60 ||
        *hours > LargestBudget / 3600) {
        return 0;
    }
    const qint64 seconds = (*hours * 60 + *minutes) * 60;
    return seconds > 0 ? seconds : 0;
}

QString BudgetMoneyText(qint64 hundredths) {
    return hundredths > 0 ? MoneyText(hundredths) : QString();
}

QString BudgetTimeText(qint64 seconds) {
    if (seconds <= 0) {
        return QString();
    }
    // Seconds beyond the last full minute are dropped: 73859 gives 1230 minutes, written 020:30.
    const qint64 minutes = seconds / 60;
    return QString::number(minutes / 60).rightJustified(3, u'0') + u':' +
           QString::number(minutes % 60).rightJustified(2, u'0');
}

quint64 ReadBudgetVolume(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // Only the digits 0 to 9 pass, so a sign is refused here and not left to the conversion.
    if (trimmed.isEmpty() || !std::all_of(trimmed.begin(), trimmed.end(),
                                          [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return 0;
    }
    bool read = false;
    const quint64 bytes = trimmed.toULongLong(&read);
    // The conversion reports a number too large for 64 bits through read; the bound then also
    // refuses what a signed reading could not hold.
    return read && bytes <= LargestVolume ? bytes : 0;
}

QString BudgetVolumeText(quint64 bytes) {
    return bytes > 0 ? QString::number(bytes) : QString();
}

QString BudgetVolumeShown(quint64 bytes) {
    if (bytes == 0) {
        return QString();
    }
    const QString shown = VolumeText(bytes);
    // A text rounded to its unit reads back as another number, and then the exact bytes are shown.
    return ReadVolumeText(shown) == bytes ? shown : QString::number(bytes);
}

std::optional<quint64> ReadTypedBudgetVolume(QStringView text) {
    if (text.trimmed().isEmpty()) {
        return quint64{0};
    }
    const std::optional<quint64> bytes = ReadVolumeText(text);
    // A typed 0 is refused, not taken as no limit; only an empty field says that.
    if (!bytes || *bytes == 0 || *bytes > LargestVolume) {
        return std::nullopt;
    }
    return bytes;
}

/*
 * Builds and parses the one-line messages that a later copy sends to the first. Both builders end
 * their line with a line feed and both parsers demand it, so a line cut short yields nothing.
 */
#include "platform/HandOffMessage.h"

#include <limits>

namespace {

constexpr QByteArrayView MessagePrefix = "index ";
constexpr qsizetype MaxDigits = 10;
constexpr QByteArrayView StandardWindowMessage = "window standard\n";
constexpr QByteArrayView StatisticsWindowMessage = "window statistics\n";

} // namespace

QByteArray HandOffMessage(qint32 selectedIndex) {
    QByteArray message = MessagePrefix.toByteArray();
    message += QByteArray::number(selectedIndex);
    message += '\n';
    return message;
}

std::optional<qint32> ParseHandOffMessage(QByteArrayView line) {
    if (!line.startsWith(MessagePrefix) || !line.endsWith('\n')) {
        return std::nullopt;
    }
    // The prefix ends in a space, so a line that passed both checks has its line feed beyond the
    // prefix: "index -5\n" leaves "-5".
    const QByteArrayView text = line.sliced(MessagePrefix.size()).chopped(1);
    const qsizetype digitsFrom = text.startsWith('-') ? 1 : 0;
    const qsizetype digits = text.size() - digitsFrom;
    // Ten digits make at most 9999999999, which fits a qint64, so the loop cannot overflow before
    // the range check.
    if (digits < 1 || digits > MaxDigits) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    // The sign goes in before the range check, because -2147483648 fits 32 bits and 2147483648
    // does not.
    value = digitsFrom == 1 ? -value : value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

QByteArray WindowMessage(HandOffWindow window) {
    return (window == HandOffWindow::Standard ? StandardWindowMessage : StatisticsWindowMessage)
        .toByteArray();
}

std::optional<HandOffWindow> ParseWindowMessage(QByteArrayView line) {
    if (line == StandardWindowMessage) {
        return HandOffWindow::Standard;
    }
    if (line == StatisticsWindowMessage) {
        return HandOffWindow::Statistics;
    }
    return std::nullopt;
}

#include "tariff/ServiceChecks.h"

#include "tariff/TextConversions.h"

#include <QString>
#include <optional>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype SkipDigits(QStringView text, qsizetype at) {
    while (at < text.size() && IsDigit(text.at(at))) {
        ++at;
    }
    return at;
}

bool IsSign(QStringView text, qsizetype at) {
    return at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-');
}

} // namespace

bool CheckText(QStringView text) {
    return !text.isEmpty();
}

bool CheckNumber(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == u' ') {
        ++at;
    }
    if (at == text.size()) {
        return false;
    }
    if (IsSign(text, at)) {
        ++at;
    }
    const qsizetype mantissaStart = at;
    at = SkipDigits(text, at);
    if (at < text.size() && text.at(at) == u'.') {
        at = SkipDigits(text, at + 1);
    }
    if (at == mantissaStart) {
        return false;
    }
    if (at < text.size() && (text.at(at) == u'E' || text.at(at) == u'e')) {
        qsizetype exponent = at + 1;
        if (IsSign(text, exponent)) {
            ++exponent;
        }
        const qsizetype exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent) {
            at = exponentEnd;
        }
    }
    return at == text.size();
}

bool CheckBillingDay(QStringView text) {
    return CheckNumber(text) && DecimalValue(text) <= 31;
}

bool CheckTime(QStringView text, TimeKind kind) {
    const bool clockTime = kind == TimeKind::ClockTime;
    const QStringView hours = text.mid(0, clockTime ? 2 : 3);
    const QStringView minutes = text.mid(clockTime ? 3 : 4, 2);
    if (!CheckNumber(QString(hours.toString() + minutes.toString()))) {
        return false;
    }
    if (WholeNumberValue(minutes) > 59) {
        return false;
    }
    return !clockTime || WholeNumberValue(hours) <= 23;
}

bool IsValidDay(QStringView text) {
    const std::optional<qint64> day = ReadWholeNumber(text);
    return day && *day >= 1 && *day <= 31;
}

/*
 * Judges tariff texts, mostly through the shared number readers, which skip leading blanks but
 * refuse a blank behind a digit.
 */
#include "tariff/ServiceChecks.h"

#include "tariff/TextConversions.h"

#include <QString>
#include <optional>

bool CheckText(QStringView text) {
    return !text.isEmpty();
}

bool CheckNumber(QStringView text) {
    return FitsDecimalGrammar(text);
}

bool CheckBillingDay(QStringView text) {
    return CheckNumber(text) && DecimalValue(text) <= 31;
}

bool CheckTime(QStringView text, TimeKind kind) {
    const bool clockTime = kind == TimeKind::ClockTime;
    const QStringView hours = text.mid(0, clockTime ? 2 : 3);
    const QStringView minutes = text.mid(clockTime ? 3 : 4, 2);
    // Joined, blank hours count as leading blanks, so three blanks before :30 pass, while blank
    // minutes behind hours 12 fail.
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

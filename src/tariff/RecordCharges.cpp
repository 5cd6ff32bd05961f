/*
 * Builds a record's cost text in one buffer, each returned length placing the next amount: 150 and
 * 25 give 01.50, 00.25, 01.75.
 */
#include "tariff/RecordCharges.h"

#include <array>

qsizetype RecordCharges::WriteText(QChar* out) const {
    qsizetype length = WriteMoneyText(telecom, out);
    out[length++] = u'\t';
    length += WriteMoneyText(service, out + length);
    out[length++] = u'\t';
    return length + WriteMoneyText(telecom + service, out + length);
}

QString RecordCharges::Text() const {
    std::array<QChar, TextLength> text;
    return QString(text.data(), WriteText(text.data()));
}

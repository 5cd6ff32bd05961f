/*
 * Tests whether a record's two charges and their total stay within MaxAmount, and writes the three
 * as tab-joined money text.
 */
#include "tariff/RecordCharges.h"

#include "tariff/TariffReal.h"

#include <array>
#include <cstdlib>

// The single amounts are tested first: two charges of MaxCharge, 2^62 each, would add up to 2^63,
// past qint64.
bool RecordCharges::FitAnAmount() const {
    // Each charge is held within MaxCharge, so their sum cannot overflow.
    return std::llabs(telecom) <= MaxAmount && std::llabs(service) <= MaxAmount &&
           std::llabs(telecom + service) <= MaxAmount;
}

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

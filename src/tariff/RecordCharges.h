#pragma once

#include "tariff/TextConversions.h"

#include <QString>

// The telecom and the service charge of one record in hundredths, and its cost text: the
// telecom, service and total amounts as money texts joined by tabs.
struct RecordCharges {
    qint64 telecom = 0;
    qint64 service = 0;

    static constexpr qsizetype TextLength = 3 * MoneyTextLength + 2;
    // Whether the telecom, service and total amounts each stay within what a total of the log
    // holds, so that every figure written can be read back.
    bool FitAnAmount() const;
    // Writes the cost text to out, which has room for TextLength characters; returns its length.
    qsizetype WriteText(QChar* out) const;
    QString Text() const;
};

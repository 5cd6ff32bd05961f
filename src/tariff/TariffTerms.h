#pragma once

#include "tariff/TariffReal.h"

#include <QString>
#include <QStringView>
#include <array>

// One ServiceRecord read once into the numbers that its validity and its two charges need, so
// that costing a record reads no field text. The line stays the stored form; these are derived
// from it and read again whenever it changes.

// How a charge grows with the duration; a basis text the rules do not know charges nothing.
enum class ChargeBasis { PerMinute, PerHour, PerUnit, PerCall, Unknown };

// A whole number read from a field that may not hold one: the conversion error's text is kept
// and raised only where the rules convert the field.
struct ReadNumber {
    qint64 value = 0;
    QString error;

    // Throws the ConversionError when the field did not read.
    qint64 Value() const;
};

struct TariffTerms {
    QString id; // Id as written: the allowance counts the log records of exactly this id

    // Valid on the weekdays whose flag is not exactly "0" (Monday first), from the minute
    // StartTime to the minute Stoptime, both included.
    std::array<bool, 7> closedOn{};
    ReadNumber startMinute;
    ReadNumber stopMinute;

    TariffReal telecomPrice{0}; // hundredths per basis unit
    qint64 telecomMinimum = 0;  // hundredths per call
    ChargeBasis telecomBasis = ChargeBasis::Unknown;
    bool telecomWholeMinutes = false;
    TariffReal telecomUnit{0}; // seconds

    TariffReal servicePrice{0};
    ChargeBasis serviceBasis = ChargeBasis::Unknown;
    bool serviceWholeMinutes = false;
    TariffReal serviceUnit{0};
    bool freeAllowance = false;
    int startDay = 1;
    ReadNumber freeSeconds;
};

// Never fails: a field that does not read keeps its error for the moment it is needed.
TariffTerms ReadTariffTerms(QStringView serviceRecord);

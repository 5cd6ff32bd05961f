#pragma once

#include <QStringView>

// The checks that Apply of the service dialog puts a tariff's texts through, and the test of a
// stored billing start day. They read the texts exactly as the masked fields show them: fixed
// characters in place, a blank for every position left empty.

enum class TimeKind {
    ClockTime,   // "hh:mm", hours up to 23
    AmountOfTime // "hhh:mm", hours up to 999
};

// At least one character; a text of blanks passes.
bool CheckText(QStringView text);

// The text reads in full as a decimal number (FitsDecimalGrammar).
bool CheckNumber(QStringView text);

// A number that is not greater than 31; 00 passes.
bool CheckBillingDay(QStringView text);

// Hours and minutes taken from their fixed places, joined, must read as a number; minutes up to
// 59, and for a clock time hours up to 23. Blank hours of a clock time cannot be read as a whole
// number and throw ConversionError, as they always have; an amount of time with blank hours passes.
bool CheckTime(QStringView text, TimeKind kind);

// After leading blanks a whole number (sign and digits only) from 1 to 31.
bool IsValidDay(QStringView text);

#pragma once

#include "tariff/Moment.h"
#include "tariff/TariffTerms.h"

#include <QStringView>

// Minutes after midnight of an hh:mm text; the third character is not looked at and no range is
// imposed. Throws ConversionError when a digit pair is not a whole number.
qint64 MinutesOfDay(QStringView text);

// Whether a ServiceRecord applies at a moment: its weekday flag is not "0" and the moment's
// minute lies from StartTime to Stoptime, both included. Throws ConversionError, and only for a
// record whose weekday flag lets the day pass.
bool IsServiceValidAt(const TariffTerms& tariff, const Moment& moment);
bool IsServiceValidAt(QStringView serviceRecord, const Moment& moment);

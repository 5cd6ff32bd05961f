#pragma once

#include "tariff/Moment.h"

#include <QDate>
#include <QString>

// Dates on the command line: in the user's short date form, as the windows read them, or in the
// form ISO 8601 gives them and the JSON output writes them (2026-12-24).

// A day. Throws ConversionError "'%s' is not a valid date".
QDate CliDate(const QString& text);

// A moment as the tariff engine reads its text: an ISO day, optionally followed by a blank or
// "T" and a time of hours and minutes (and seconds), becomes the same moment in the user's form
// with the year in full; any other text is the user's form already and stays as it is. Throws
// ConversionError "'%s' is not a valid date and time" for an ISO day or time that is none.
QString CliMomentText(const QString& text);

class CliContext;

// The moment a command measures the month so far at: the option --at as CliMomentText reads it,
// or the present moment to the second. Throws as CliMomentText and the moment's reading do.
Moment PresentMoment(const CliContext& context);

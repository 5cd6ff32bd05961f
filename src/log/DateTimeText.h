#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

// The platform's standard texts of a moment, written with the system formats of the current
// DateFormat.

// The time in the system's long time format (Qt format letters h, H, m, s, z and the morning
// and afternoon marker, which takes the DateFormat's own texts).
QString LongTimeText(const QTime& time);
// The short date and, unless the time is exactly midnight, a blank and the long time.
QString DateTimeText(const QDateTime& moment);

#pragma once

#include "records/LogRecordLine.h"
#include "tariff/Moment.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// Conversions between the texts that records hold and numbers. The failing ones throw
// ConversionError with the exact message the user sees.

// Leading blanks, an optional sign, digits and nothing else; "'%s' is not a valid integer value".
qint64 WholeNumberValue(QStringView text);
// The same reading without the error, for fields whose unreadable text has a fixed meaning.
std::optional<qint64> ReadWholeNumber(QStringView text);

// The grammar of decimal texts: after leading blanks an optional sign, digits with an optional
// point and fraction (a digit or the point at least), an optional exponent (E or e, an optional
// sign, digits), and nothing after it, not even a blank. A lone point fits and reads as 0.
bool FitsDecimalGrammar(QStringView text);
// A decimal text as an extended real; 0 for anything that is not a number (never fails).
long double DecimalValue(QStringView text);
// The same reading that tells a text that is no number (nothing) from a number, which may be
// too large for any real (an infinity).
std::optional<long double> ReadDecimalNumber(QStringView text);

// hh:mm:ss or hhh:mm:ss to seconds; fails like WholeNumberValue on a piece.
qint64 DurationToSeconds(QStringView text);
// The same seconds when digits stand wherever DurationToSeconds reads its pieces, as the program
// writes durations; nothing otherwise.
std::optional<qint64> DigitDurationSeconds(QStringView text);

// Milliseconds (truncated to whole seconds) to hh:mm:ss, more hour digits as needed; a negative
// time is a minus sign before the text of its magnitude ("-00:01:05").
QString MillisecondsToDuration(qint64 ms);
QString SecondsToDuration(qint64 seconds);
// A duration typed in a field with room for three hour digits (" 00:40:00", "000:40:00") as it
// is written: with two hour digits unless the hours need three.
QString TypedDuration(QStringView typed);

// A date in the order and with the separators of the current DateFormat, optionally followed by
// a time; "'%s' is not a valid date and time". Two-digit years 80-99 are 1980-1999, 00-79
// are 2000-2079.
Moment TextToMoment(QStringView text);
// The same with the year that a date of day and month alone falls in, asked only for such a
// date, since reading the present moment costs more than reading the text.
using CurrentYearFn = std::function<int()>;
Moment TextToMoment(QStringView text, const CurrentYearFn& currentYear);
Moment TextToMoment(QStringView text, int currentYear);
// A date alone; "'%s' is not a valid date".
QDate TextToDate(QStringView text);
QDate TextToDate(QStringView text, int currentYear);
// The Date field, a blank and the Time field of a LogRecord.
Moment RecordMoment(QStringView logLine);
Moment RecordMoment(QStringView logLine, const CurrentYearFn& currentYear);
// The same of a line already split, for a scan that reads other fields of every line too.
Moment RecordMoment(const LogFieldViews& fields);
// The same, or nothing when the moment cannot be read (a hand-edited line), for the readings
// that pass over such a line.
std::optional<Moment> ReadableRecordMoment(QStringView logLine);
std::optional<Moment> ReadableRecordMoment(QStringView logLine, const CurrentYearFn& currentYear);
// The moment of the text date, a blank, time and suffix, read as TextToMoment reads that text,
// without making it.
Moment JoinedMoment(QStringView date, QStringView time, QStringView suffix,
                    const CurrentYearFn& currentYear);

// Hundredths as "%.2d.%.2d" of the whole units and the hundredths; a negative amount is a
// minus sign before the text of its magnitude ("-01.50").
QString MoneyText(qint64 amount);
// The most characters a money text has: a minus sign, 19 digits and the point, with room to spare.
inline constexpr qsizetype MoneyTextLength = 24;
// The same text written to out, which has room for MoneyTextLength characters; returns its length.
// integerPlaces is the fewest digits before the point: 2 for the log's texts, 1 for a number as
// JSON writes it ("7.00", "-0.90").
qsizetype WriteMoneyText(qint64 amount, QChar* out, int integerPlaces = 2);
// The amount with as few digits before the point as it needs, as a number is written ("7.00").
QString PlainMoneyText(qint64 amount);

// A date as the short date text of the current DateFormat, with a "0" put in front
// when its second character is the separator "/" (the Date field of a new record).
QString ShortDateText(const QDate& date);
// Hours and minutes of the 24-hour clock, "%.2d:%.2d".
QString ClockText(const QTime& time);

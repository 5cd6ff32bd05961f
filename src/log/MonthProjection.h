#pragma once

#include "tariff/Moment.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// A month of a budget, the calendar month or an id's billing month: from its first moment up to
// the first moment of the month after it.
struct MonthSpan {
    Moment start;
    Moment next;
};

// The seconds from one moment to a later one on the naive local clock, where every day has
// 86 400 seconds; negative for an earlier one.
qint64 SecondsBetween(const Moment& from, const Moment& to);

// What the month will have used by its end at the rate of its use so far: used × W / E, where W
// is the month's length in seconds and E the seconds from its start to the present, at least one
// day, so that a session in the first hours of a month does not count as a rate for the whole of
// it, and at most W, so that at the end (or after it) the use is the projection; rounded to the
// nearest count, a half up. A projection beyond any count is the largest count.
quint64 ProjectedUse(quint64 used, const MonthSpan& month, const Moment& present);

// The days of the month still to come, the present's own day included: from the present's date
// to the date of the next month's start, at least 1.
qint64 RemainingDays(const MonthSpan& month, const Moment& present);

// What each remaining day may use for the month to stay within the limit: what is left of it
// divided by the remaining days, rounded down, so that keeping to it keeps within the limit; 0
// once used has reached the limit. Nothing without a limit (0).
std::optional<quint64> DailyAllowance(quint64 used, quint64 limit, const MonthSpan& month,
                                      const Moment& present);

// What a budget measures: money in hundredths, time online in seconds, data volume in bytes.
enum class UseMeasure { Money, Time, Volume };

// An amount of the measure as the program shows it: 12.40, 020:30:00, 1.2 GiB.
QString UseAmountText(UseMeasure measure, quint64 amount);

// The daily allowance as a sentence: "1.2 GiB a day keeps you under the cap" for a volume,
// "00.40 a day keeps you under the budget" for money and time; once the limit is reached, "the
// cap is reached" or "the budget is spent".
QString DailyAllowanceText(UseMeasure measure, quint64 perDay, bool limitReached);

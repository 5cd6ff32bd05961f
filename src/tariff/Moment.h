#pragma once

#include <QDate>
#include <QTime>
#include <compare>

// A naive local date and time of day: no time zone and no daylight-saving gap, so every
// moment a record can name exists and moments order by date, then time.
struct Moment {
    QDate date;
    QTime time{0, 0};

    friend bool operator==(const Moment&, const Moment&) = default;
    friend std::strong_ordering operator<=>(const Moment& a, const Moment& b) {
        if (a.date != b.date) {
            return a.date.toJulianDay() <=> b.date.toJulianDay();
        }
        return a.time.msecsSinceStartOfDay() <=> b.time.msecsSinceStartOfDay();
    }
};

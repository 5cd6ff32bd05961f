#pragma once

#include "tariff/Moment.h"

#include <QStringView>
#include <QtGlobal>
#include <array>
#include <vector>

// The run of an id's records, from its first on, that begin in moment order and whose moment and
// duration read, their durations summed: the time the id used between two moments within the run
// is the difference of two sums. A record that cannot join, and every later record of the id, is
// read on its own.
struct AllowanceRun {
    std::vector<qint64> began;      // MomentOrder keys of the run's records
    std::vector<qint64> seconds{0}; // durations summed up to each record of the run

    // Adds the record when it joins: its moment (a MomentOrder key) reads and lies not before
    // the run's last, and its duration reads. False, adding nothing, when it does not.
    bool Join(qint64 moment, QStringView duration);
};

// The start of the billing month, as a MomentOrder key, last found for each start day, by the day
// of the moment: the records of one day share it.
class MonthStartKeys {
public:
    qint64 KeyOf(const Moment& current, int startDay);

private:
    struct MonthStart {
        int startDay = 0;
        qint64 day = -1;
        qint64 key = 0;
    };
    std::array<MonthStart, 32> starts_{};
};

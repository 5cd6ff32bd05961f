#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

// The time of one run of a step, in milliseconds.
inline double Milliseconds(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The median of the times of several runs: the machine is shared, so neither the best nor the
// first run says what a user waits.
inline double Median(std::vector<double> times) {
    if (times.empty()) {
        return 0;
    }
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

inline double MedianMs(int runs, const std::function<void()>& step) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(Milliseconds(step));
    }
    return Median(times);
}

// The number given as argument index, or the fallback when there is none.
inline int ArgumentOr(const QStringList& arguments, int index, int fallback) {
    bool ok = false;
    const int value = index < arguments.size() ? arguments.at(index).toInt(&ok) : 0;
    return ok ? value : fallback;
}

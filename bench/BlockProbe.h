#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

// Measures how long the event loop was kept from its events: a timer of a few milliseconds
// notes, at each of its timeouts, how much later than due it came. The longest lateness since
// the last Restart() is the longest time the user could not have been answered: a click, a key
// or a repaint would have waited as long. It counts in every loop that runs timers, the nested
// loops of modal dialogs too.
class BlockProbe {
public:
    static constexpr int IntervalMs = 4;

    BlockProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(IntervalMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            const double late = static_cast<double>(now - last_) / 1e6 - IntervalMs;
            longestMs_ = std::max(longestMs_, late);
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }

    void Restart() {
        last_ = clock_.nsecsElapsed();
        longestMs_ = 0;
    }

    // The longest block since Restart(), counting one still going on.
    double LongestMs() const {
        const double current = static_cast<double>(clock_.nsecsElapsed() - last_) / 1e6;
        return std::max(longestMs_, current - IntervalMs);
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    double longestMs_ = 0;
};

/*
 * Counts milliseconds from the first TickCount() call and takes the present moment from the
 * system's clock.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

quint32 SystemClock::TickCount() {
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    // Wraps to 0 after 2^32 ms, about 49.7 days.
    return static_cast<quint32>(started.elapsed());
}

QDateTime SystemClock::Now() {
    return QDateTime::currentDateTime();
}

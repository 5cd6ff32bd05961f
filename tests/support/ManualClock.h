#pragma once

#include "platform/Clock.h"

// A clock that moves only when the test says so.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime now = QDateTime(QDate(2026, 12, 24), QTime(10, 15)))
        : now_(std::move(now)) {}

    quint32 TickCount() override { return tick_; }
    QDateTime Now() override { return now_; }

    void SetNow(const QDateTime& now) { now_ = now; }
    void SetTick(quint32 tick) { tick_ = tick; }
    // Moves the tick and the wall clock forward together.
    void Advance(qint64 ms);

private:
    QDateTime now_;
    quint32 tick_ = 1000;
};

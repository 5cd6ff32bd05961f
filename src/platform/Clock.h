#pragma once

#include <QDateTime>
#include <QtGlobal>

// Time as the program sees it: a millisecond tick that wraps like a 32-bit counter (elapsed
// time comes only from its differences) and the present local wall-clock moment.
class Clock {
public:
    virtual ~Clock() = default;
    virtual quint32 TickCount() = 0;
    virtual QDateTime Now() = 0;
};

class SystemClock final : public Clock {
public:
    quint32 TickCount() override;
    QDateTime Now() override;
};

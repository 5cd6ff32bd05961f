/*
 * Steps tick and wall clock by the same milliseconds; the 32-bit tick wraps.
 */
#include "ManualClock.h"

void ManualClock::Advance(qint64 ms) {
    tick_ += static_cast<quint32>(ms);
    now_ = now_.addMSecs(ms);
}

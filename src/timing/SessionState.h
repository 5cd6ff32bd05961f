#pragma once

#include <QString>
#include <QtGlobal>

// Sessions of this timed length or less leave no record; the negotiation delay does not count.
inline constexpr quint32 RecordThresholdMs = 1000;

// The timer window's session: what is being timed, since when, and how it was started.
struct SessionState {
    bool running = false;
    // Set after every start attempt made because the carrier was present, cleared only by the
    // stop at carrier loss: the live time then includes the negotiation delay, and a carrier
    // loss ends the session.
    bool byCarrier = false;
    // Set only while a session is closed because the carrier dropped.
    bool carrierLost = false;
    int selectedIndex = 0; // the ServiceDefs line timed or displayed
    quint32 startTick = 0;
    // The recorded length: from startTick to the stop, with the negotiation delay after a
    // carrier loss.
    qint64 elapsedMs = 0;
    QString startDateText;
    QString startTimeText;
    // The Data of the record being closed instead of asking the user ("Split Record").
    QString extraOverride;
};

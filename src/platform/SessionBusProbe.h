#pragma once

#include <QByteArray>

// Whether the desktop's session bus answers a client within deadlineMs. A bus that accepts
// connections and never answers would hold every first use of it (Qt's accessibility bridge
// among them, as the first window is made) for the bus library's 25 s timeout, once for each
// call. Only a bus that was reached and stayed silent fails: an address that is missing, that
// names no listening socket or a transport other than a local socket, is left to the bus
// library, which fails at once there.
//
// address is the bus address as DBUS_SESSION_BUS_ADDRESS gives it; runtimeFolder the folder
// whose "bus" socket serves when the address is empty.
bool SessionBusAnswers(const QByteArray& address, const QByteArray& runtimeFolder, int deadlineMs);

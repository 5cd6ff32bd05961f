#pragma once

#include "platform/NetworkCarrierChoice.h"

#include <QDBusConnection>
#include <QString>
#include <optional>
#include <vector>

// What NetworkManager says over the system bus, asked with a short timeout so that a daemon
// that does not answer cannot stall the timer bar.
namespace NetworkManagerBus {

inline constexpr QStringView Service = u"org.freedesktop.NetworkManager";

// A connection profile NetworkManager knows, active or not.
struct KnownConnection {
    QString name;
    QString uuid;
};

// One activated connection, with the object that stands for it while it is active.
struct ActiveConnection {
    QString path;
    ActiveNetworkConnection connection;
};

// The system bus, unless it was reached and stayed silent: then the bus library would hold
// every first use of it for its long timeout, the bar's tick among them.
std::optional<QDBusConnection> AnsweringSystemBus();
bool Running(const QDBusConnection& bus);
// The connections that are activated now, in NetworkManager's order; nothing when it does not
// answer.
std::optional<std::vector<ActiveConnection>> Activated(const QDBusConnection& bus);
// The profiles NetworkManager knows; empty when it does not answer.
std::vector<KnownConnection> Known(const QDBusConnection& bus);

} // namespace NetworkManagerBus

// NetworkManager's profiles on the system bus, for the choice of a connection.
std::vector<NetworkManagerBus::KnownConnection> ListNetworkConnections();

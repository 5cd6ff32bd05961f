/*
 * Follows NetworkManager by its bus signals and keeps the carrying connection ready, so that
 * reading the carrier makes no bus call. Each signal leads to Refresh, which reads the whole list
 * of activated connections anew, puts it in the order of arrival and chooses from it. Appeared
 * comes before that when the service registers, to look up whether the chosen connection exists at
 * all. Without a usable bus the constructor reports the problem and stops before subscribing,
 * which leaves the carrier absent.
 */
#include "platform/NetworkManagerCarrierSource.h"

#include "platform/NetworkManagerBus.h"

#include <QDBusServiceWatcher>

namespace {

const QString NoBus = QStringLiteral("No system bus: NetworkManager cannot be asked");
const QString SilentBus =
    QStringLiteral("The system bus does not answer: NetworkManager cannot be asked");
const QString NotRunning = QStringLiteral("NetworkManager is not running");

const QString ManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString ManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");

} // namespace

// QDBusConnection has no default constructor, so bus_ starts with an empty name, as an unconnected
// placeholder, until the probe has passed.
NetworkManagerCarrierSource::NetworkManagerCarrierSource(NetworkCarrierChoice choice,
                                                         CarrierProblemHandler onProblem)
    : choice_(std::move(choice))
    , problem_(std::move(onProblem))
    , bus_(QString()) {
    const std::optional<QDBusConnection> bus = NetworkManagerBus::AnsweringSystemBus();
    if (!bus) {
        problem_.Report(SilentBus);
        return;
    }
    bus_ = *bus;
    if (!bus_.isConnected()) {
        problem_.Report(NoBus);
        return;
    }
    const QString service = NetworkManagerBus::Service.toString();
    watcher_ =
        new QDBusServiceWatcher(service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this,
            &NetworkManagerCarrierSource::Appeared);
    // Losing the service goes straight to Refresh, which finds it not running and drops the
    // carrier; there is no profile to look up then.
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            &NetworkManagerCarrierSource::Refresh);
    // Subscribed before the first reading, so that a change made between the two still brings a
    // signal.
    Listen();
    Appeared();
}

NetworkManagerCarrierSource::~NetworkManagerCarrierSource() = default;

// The properties that decide the carrier: the manager's list of active connections, the state
// of each active connection and a device's metered state. The bus delivers only these: the
// other objects (access points, whose strength changes all the time while scanning) wake
// nothing. Older daemons tell the properties on the objects' own interfaces.
void NetworkManagerCarrierSource::Listen() {
    const QString service = NetworkManagerBus::Service.toString();
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    const QString changed = QStringLiteral("PropertiesChanged");
    const QString activeInterface = ManagerInterface + QStringLiteral(".Connection.Active");
    const QString deviceInterface = ManagerInterface + QStringLiteral(".Device");
    bus_.connect(service, ManagerPath, properties, changed, this, SLOT(Refresh()));
    // The empty path matches any object, since active connections and devices come and go. The
    // argument match compares the signal's first argument, the interface whose properties changed.
    for (const QString& interface : {activeInterface, deviceInterface}) {
        bus_.connect(service, QString(), properties, changed, {interface}, QString(), this,
                     SLOT(Refresh()));
    }
    bus_.connect(service, ManagerPath, ManagerInterface, changed, this, SLOT(Refresh()));
    for (const QString& interface : {activeInterface, deviceInterface}) {
        bus_.connect(service, QString(), interface, changed, this, SLOT(Refresh()));
    }
    // One change may be told by several of these signals. Refresh then runs again, which does no
    // harm because it builds on the full present state and not on what the signal says.
    bus_.connect(service, QString(), activeInterface, QStringLiteral("StateChanged"), this,
                 SLOT(Refresh()));
}

CarrierSource::Connection NetworkManagerCarrierSource::CarrierConnection() const {
    if (!carrying_) {
        return {};
    }
    return {carrying_->connection.name, carrying_->connection.uuid, QString(), carrying_->othersUp};
}

// An empty choice and "*metered*" name no single connection, so there is nothing to look up.
// Otherwise the profiles are read with one call each, which is why this is asked when the service
// appears and not at every Refresh.
bool NetworkManagerCarrierSource::ChosenIsKnown() const {
    if (choice_.connection.isEmpty() || choice_.connection == AnyMeteredConnection) {
        return true;
    }
    for (const NetworkManagerBus::KnownConnection& known : NetworkManagerBus::Known(bus_)) {
        // The false only fills the metered field, which NamedAmong does not look at.
        if (NamedAmong({known.name, known.uuid, false}, {choice_.connection})) {
            return true;
        }
    }
    return false;
}

void NetworkManagerCarrierSource::Appeared() {
    // While NetworkManager is away the choice counts as known, as it cannot be looked up. This
    // must be settled before Refresh, which reports by it.
    chosenKnown_ = !NetworkManagerBus::Running(bus_) || ChosenIsKnown();
    Refresh();
}

void NetworkManagerCarrierSource::Refresh() {
    const std::optional<std::vector<NetworkManagerBus::ActiveConnection>> activated =
        NetworkManagerBus::Running(bus_) ? NetworkManagerBus::Activated(bus_) : std::nullopt;
    if (!activated) {
        // The order goes too, so after a restart the connections begin in the order NetworkManager
        // lists them.
        order_.clear();
        up_.clear();
        carrying_.reset();
        problem_.Report(NotRunning);
        return;
    }
    std::vector<ActiveNetworkConnection> connections;
    QStringList paths;
    for (const NetworkManagerBus::ActiveConnection& active : *activated) {
        connections.push_back(active.connection);
        paths.append(active.path);
    }
    KeepOrder(connections, paths);
    carrying_ = ChooseCarryingConnection(up_, choice_);
    // A chosen connection that comes up is known after all: it was made since.
    if (carrying_) {
        chosenKnown_ = true;
    }
    // Having no carrier is not a problem by itself: with a known choice the text is cleared even
    // when nothing admitted is up.
    if (chosenKnown_) {
        problem_.Clear();
    } else {
        problem_.Report(QStringLiteral("NetworkManager knows no connection ") + choice_.connection);
    }
}

// Both lists must run in parallel, the path at an index belonging to the connection at the same
// index. Paths still present keep their places and new ones go to the end: with A, B kept and C, B
// reported, the order becomes B, C. A connection that went down and comes back therefore starts at
// the end.
void NetworkManagerCarrierSource::KeepOrder(const std::vector<ActiveNetworkConnection>& activated,
                                            const QStringList& paths) {
    QStringList order;
    for (const QString& path : std::as_const(order_)) {
        if (paths.contains(path)) {
            order.append(path);
        }
    }
    for (const QString& path : paths) {
        if (!order.contains(path)) {
            order.append(path);
        }
    }
    order_ = order;
    up_.clear();
    for (const QString& path : std::as_const(order_)) {
        // Every path in order_ was found in paths above, so indexOf cannot give -1 here. The
        // connection is taken from the new list, so a changed metered state is seen although the
        // place is kept.
        up_.push_back(activated.at(static_cast<size_t>(paths.indexOf(path))));
    }
}

std::unique_ptr<CarrierSource> MakeNetworkManagerCarrierSource(const NetworkCarrierChoice& choice,
                                                               CarrierProblemHandler onProblem) {
    return std::make_unique<NetworkManagerCarrierSource>(choice, std::move(onProblem));
}

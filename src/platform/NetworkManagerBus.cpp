/*
 * Asks NetworkManager by blocking D-Bus calls and turns its replies into plain lists of activated
 * connections and of profiles. Both lists are read in two stages, first the object paths and then
 * each object's details, and an object that does not answer the second question is skipped. The
 * bus is probed before the bus library first connects to it here, and Running tells whether the
 * service is there to be asked.
 */
#include "platform/NetworkManagerBus.h"

#include "platform/SessionBusProbe.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>

namespace {

using SettingsMap = QMap<QString, QVariantMap>;

// The limit for the probe and for each call by itself: reading a list of several objects makes
// several calls, each with its own second.
constexpr int AnswerTimeoutMs = 1000;
const QByteArray DefaultSystemBus = QByteArrayLiteral("unix:path=/var/run/dbus/system_bus_socket");
// NM_ACTIVE_CONNECTION_STATE_ACTIVATED
constexpr uint ActivatedState = 2;
// NM_METERED_YES and NM_METERED_GUESS_YES
constexpr uint MeteredYes = 1;
constexpr uint MeteredGuessYes = 3;

const QString ManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString ManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString ActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString DeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// An error reply and a timeout both come back as nullopt. A reply that carries no arguments is an
// empty list instead, so callers check for both before they take the first argument.
std::optional<QList<QVariant>> Call(const QDBusConnection& bus, const QString& path,
                                    const QString& interface, const QString& method,
                                    const QList<QVariant>& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(NetworkManagerBus::Service.toString(),
                                                          path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, AnswerTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return std::nullopt;
    }
    return reply.arguments();
}

std::optional<QVariant> Property(const QDBusConnection& bus, const QString& path,
                                 const QString& interface, const QString& name) {
    const auto reply =
        Call(bus, path, PropertiesInterface, QStringLiteral("Get"), {interface, name});
    if (!reply || reply->isEmpty()) {
        return std::nullopt;
    }
    // Get wraps the value in a D-Bus variant, which is taken off here so that callers see the
    // value itself.
    return qvariant_cast<QDBusVariant>(reply->at(0)).variant();
}

// An array of object paths that QtDBus has not unpacked arrives as a QDBusArgument and has to be
// read out of it. A value that holds no such list, such as a missing property, gives an empty
// list.
QList<QDBusObjectPath> Paths(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) {
        return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    }
    return value.value<QList<QDBusObjectPath>>();
}

// One metered device is enough, and the search stops there. A device that does not answer counts
// as not metered.
bool DeviceMetered(const QDBusConnection& bus, const QList<QDBusObjectPath>& devices) {
    for (const QDBusObjectPath& device : devices) {
        const std::optional<QVariant> metered =
            Property(bus, device.path(), DeviceInterface, QStringLiteral("Metered"));
        if (metered && (metered->toUInt() == MeteredYes || metered->toUInt() == MeteredGuessYes)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QDBusConnection> NetworkManagerBus::AnsweringSystemBus() {
    // An unset variable and an empty one both lead to the default, so the probe is always given an
    // address and the empty runtime folder passed to it is not used.
    const QByteArray address = qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS")
                                   ? DefaultSystemBus
                                   : qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    // The same probe as the session bus's: it only asks the bus for its greeting.
    if (!SessionBusAnswers(address, QByteArray(), AnswerTimeoutMs)) {
        return std::nullopt;
    }
    // The probe also passes where no socket could be reached, so this connection may be
    // unconnected and callers have to check it.
    return QDBusConnection::systemBus();
}

bool NetworkManagerBus::Running(const QDBusConnection& bus) {
    // The order matters: interface() is null on an unconnected bus. A failed question yields
    // false, the default value of the reply, and so counts as not running.
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(Service.toString()).value();
}

std::optional<std::vector<NetworkManagerBus::ActiveConnection>>
NetworkManagerBus::Activated(const QDBusConnection& bus) {
    const std::optional<QVariant> list =
        Property(bus, ManagerPath, ManagerInterface, QStringLiteral("ActiveConnections"));
    // Nothing here means that the manager did not answer, which callers must tell from an answered
    // list that is empty.
    if (!list) {
        return std::nullopt;
    }
    std::vector<ActiveConnection> activated;
    for (const QDBusObjectPath& path : Paths(*list)) {
        const auto reply = Call(bus, path.path(), PropertiesInterface, QStringLiteral("GetAll"),
                                {ActiveInterface});
        if (!reply || reply->isEmpty()) {
            continue; // gone since the list was read
        }
        const QVariantMap properties = qdbus_cast<QVariantMap>(reply->at(0));
        // Connections still coming up or already going down are left out, as is one without a
        // State, which reads as 0.
        if (properties.value(QStringLiteral("State")).toUInt() != ActivatedState) {
            continue;
        }
        // The object path goes along as the key by which a caller can recognise the same
        // activation in a later list.
        activated.push_back(
            {path.path(),
             {properties.value(QStringLiteral("Id")).toString(),
              properties.value(QStringLiteral("Uuid")).toString(),
              DeviceMetered(bus, Paths(properties.value(QStringLiteral("Devices"))))}});
    }
    return activated;
}

std::vector<NetworkManagerBus::KnownConnection>
NetworkManagerBus::Known(const QDBusConnection& bus) {
    qDBusRegisterMetaType<SettingsMap>();
    const auto list =
        Call(bus, ManagerPath + QStringLiteral("/Settings"),
             ManagerInterface + QStringLiteral(".Settings"), QStringLiteral("ListConnections"));
    std::vector<KnownConnection> known;
    if (!list || list->isEmpty()) {
        return known;
    }
    for (const QDBusObjectPath& path : Paths(list->at(0))) {
        const auto settings =
            Call(bus, path.path(), ManagerInterface + QStringLiteral(".Settings.Connection"),
                 QStringLiteral("GetSettings"));
        if (!settings || settings->isEmpty()) {
            continue;
        }
        // The settings come as groups of properties, and the name and UUID are in the group
        // "connection". Were that group absent, both would be empty strings.
        const QVariantMap connection =
            qdbus_cast<SettingsMap>(settings->at(0)).value(QStringLiteral("connection"));
        known.push_back({connection.value(QStringLiteral("id")).toString(),
                         connection.value(QStringLiteral("uuid")).toString()});
    }
    return known;
}

// A silent bus, an unconnected one and an absent NetworkManager all give an empty list, the same
// as having no profiles.
std::vector<NetworkManagerBus::KnownConnection> ListNetworkConnections() {
    const std::optional<QDBusConnection> bus = NetworkManagerBus::AnsweringSystemBus();
    return bus && NetworkManagerBus::Running(*bus)
               ? NetworkManagerBus::Known(*bus)
               : std::vector<NetworkManagerBus::KnownConnection>();
}

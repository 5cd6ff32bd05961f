/*
 * Starts a dbus-daemon and a python3-dbusmock process as children and talks to both over one named
 * Qt connection. A test asks Unavailable() first, then calls StartBus() for an empty bus or
 * Start() for one with the mock on it. Only then does Environment() carry a usable address for
 * child processes. The object paths that AddConnection() and Activate() return are the handles
 * passed on to Activate() and Deactivate().
 */
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

// A private bus in the place of the system bus, with NetworkManager on it mocked by
// python3-dbusmock's template, or with nothing on it. Children started with Environment()
// take it for the system bus. The test drives the mock through its control methods.
class MockedNetworkManager {
public:
    static constexpr const char* Service = "org.freedesktop.NetworkManager";
    static constexpr const char* ManagerPath = "/org/freedesktop/NetworkManager";
    // Ends in the device name that Start() gives to AddEthernetDevice; the two must change
    // together, since the metered property and the active connections are addressed through this
    // path.
    static constexpr const char* DevicePath = "/org/freedesktop/NetworkManager/Devices/wwan0";

    // Why the mock cannot run here; empty when it can.
    static QString Unavailable() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            return QStringLiteral("dbus-daemon is missing");
        }
        QProcess probe;
        probe.start(Python(), {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        // An interpreter that cannot be started, or that needs more than 20 seconds for the
        // import, counts as missing too.
        if (!probe.waitForFinished(20000) || probe.exitCode() != 0) {
            return QStringLiteral("python3-dbusmock is missing");
        }
        return {};
    }

    ~MockedNetworkManager() {
        // The mock goes first, while the bus it is connected to still runs.
        for (QProcess* process : {&mock_, &daemon_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                process->waitForFinished(10000);
            }
        }
        // Qt keeps connections by name for the whole process. Without this, the next object's
        // connectToBus() would be handed the old connection, whose daemon is gone, instead of a
        // new one. For the same reason two of these objects should not be alive at once.
        QDBusConnection::disconnectFromBus(QStringLiteral("mocked-system-bus"));
    }

    // The private bus alone: NetworkManager is not running on it.
    bool StartBus() {
        // With --nofork the daemon stays our own child, so the destructor's terminate() reaches
        // it. The address it prints on standard output is the first thing there, which is why one
        // line is read below.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (!daemon_.waitForReadyRead(20000)) {
            return false;
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        bus_ = QDBusConnection::connectToBus(address_, QStringLiteral("mocked-system-bus"));
        return bus_.isConnected();
    }

    // The bus with NetworkManager on it, a mobile broadband device and no connection yet.
    bool Start() {
        if (!StartBus()) {
            return false;
        }
        // The mock is told to use the system bus, and this environment makes that the private one;
        // it therefore has to be taken after StartBus() has filled address_.
        QProcessEnvironment environment = Environment();
        mock_.setProcessEnvironment(environment);
        mock_.setProcessChannelMode(QProcess::ForwardedChannels);
        mock_.start(Python(),
                    {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                     QStringLiteral("--template"), QStringLiteral("networkmanager")});
        if (!mock_.waitForStarted()) {
            return false;
        }
        // A started process has not yet claimed its name on the bus, and calls made before that
        // would fail. So this polls until the service is registered, for up to 20 seconds.
        if (!QTest::qWaitFor(
                [this] {
                    return bus_.interface()->isServiceRegistered(QLatin1String(Service)).value();
                },
                20000)) {
            return false;
        }
        // The mock answers with the new device's path, so an empty result means the call failed.
        return !Mock(QLatin1String(ManagerPath), QStringLiteral("AddEthernetDevice"),
                     {QStringLiteral("wwan0"), QStringLiteral("wwan0"), 100})
                    .isEmpty();
    }

    // NetworkManager leaves the bus, as when it is stopped.
    void StopManager() {
        // Only the mock ends; the daemon and bus_ stay up, so clients keep their connection and
        // see the service disappear.
        mock_.terminate();
        mock_.waitForFinished(10000);
    }

    QProcessEnvironment
    Environment(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) const {
        // Replaces an inherited address, while the other variables pass through unchanged.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
        return environment;
    }
    const QString& Address() const { return address_; }

    // A connection profile; its path.
    QString AddConnection(const QString& name, const QString& uuid) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QLatin1String(Service), QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
            QStringLiteral("org.freedesktop.NetworkManager.Settings"),
            QStringLiteral("AddConnection"));
        const QVariantMap connection{{QStringLiteral("id"), name},
                                     {QStringLiteral("uuid"), uuid},
                                     {QStringLiteral("type"), QStringLiteral("gsm")}};
        // Qt can only marshal this nested map once its type is registered, so this must come
        // before the call is sent. Registering it again on a later call does no harm.
        qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
        QMap<QString, QVariantMap> settings{{QStringLiteral("connection"), connection}};
        call << QVariant::fromValue(settings);
        return Path(bus_.call(call));
    }

    // NetworkManager's word on whether the device's connections are metered (1 yes, 2 no).
    void SetDeviceMetered(uint metered) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QLatin1String(Service), QLatin1String(DevicePath),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddProperty"));
        // QDBusVariant makes the value travel as a D-Bus variant; a bare uint would be sent as a
        // plain unsigned integer and change the call's signature.
        call << QStringLiteral("org.freedesktop.NetworkManager.Device") << QStringLiteral("Metered")
             << QVariant::fromValue(QDBusVariant(metered));
        QCOMPARE(bus_.call(call).type(), QDBusMessage::ReplyMessage);
    }

    // Brings the profile up on the device; the active connection's path.
    QString Activate(const QString& connectionPath, const QString& name) {
        // The argument types shape the D-Bus signature: the QStringList becomes an array of
        // strings even for one device, and 2u is sent unsigned where a plain 2 would be signed.
        return Mock(QLatin1String(ManagerPath), QStringLiteral("AddActiveConnection"),
                    {QStringList{QLatin1String(DevicePath)}, connectionPath, QStringLiteral("/"),
                     name, 2u});
    }

    // Takes the path that Activate() returned, not the profile's path from AddConnection().
    void Deactivate(const QString& activePath) {
        Mock(QLatin1String(ManagerPath), QStringLiteral("RemoveActiveConnection"),
             {QLatin1String(DevicePath), activePath});
    }

private:
    static QString Python() {
        // The system's own interpreter, where Debian's python3-dbusmock is.
        return QFile::exists(QStringLiteral("/usr/bin/python3"))
                   ? QStringLiteral("/usr/bin/python3")
                   : QStandardPaths::findExecutable(QStringLiteral("python3"));
    }

    // The first value of a reply as text, whether it arrives as an object path or as a plain
    // string. An error reply or one without values gives an empty string.
    static QString Path(const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {};
        }
        const QVariant value = reply.arguments().at(0);
        return value.canConvert<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                                   : value.toString();
    }

    // Blocks until the mock replies. A failed call and a method that returns nothing both give an
    // empty string, so only methods known to return a path can be checked by the result.
    QString Mock(const QString& path, const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QLatin1String(Service), path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = bus_.call(call);
        return reply.type() == QDBusMessage::ReplyMessage ? Path(reply) : QString();
    }

    QProcess daemon_;
    QProcess mock_;
    QString address_;
    // QDBusConnection has no default constructor; an unknown name gives a disconnected one, which
    // StartBus() replaces.
    QDBusConnection bus_{QString()};
};

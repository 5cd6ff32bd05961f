#include "timing/ModemSetup.h"

ModemSetup ReadModemSetup(const Settings& settings, int port) {
    ModemSetup setup;
    setup.port = port;
    setup.method = settings.Method();
    for (int device = Settings::FirstPort; device <= Settings::LastPort; ++device) {
        setup.devices.at(device - Settings::FirstPort) =
            settings.Device(device).value_or(QString());
    }
    setup.interfaceName = settings.Interface();
    setup.volumeInterface = settings.VolumeInterface();
    setup.sysfsFolder = settings.SysfsFolder();
    setup.connection = settings.Connection();
    setup.meteredOnly = settings.MeteredOnly();
    QStringList named = settings.MappedConnections();
    for (const QString& marked : settings.MarkedMeteredConnections()) {
        if (!named.contains(marked, Qt::CaseInsensitive)) {
            named.append(marked);
        }
    }
    for (const QString& connection : std::as_const(named)) {
        setup.connections.push_back({connection, settings.ConnectionServiceId(connection),
                                     settings.MarkedMetered(connection)});
    }
    return setup;
}

void ChooseModemSetup(Settings& settings, const ModemSetup& chosen) {
    const ModemSetup now = ReadModemSetup(settings, chosen.port);
    if (chosen.method != now.method) {
        settings.SetMethod(chosen.method);
    }
    for (int port = Settings::FirstPort; port <= Settings::LastPort; ++port) {
        const QString& device = chosen.devices.at(port - Settings::FirstPort);
        if (!device.isEmpty() && device != now.devices.at(port - Settings::FirstPort)) {
            settings.SetDevice(port, device);
        }
    }
    if (!chosen.interfaceName.isEmpty() && chosen.interfaceName != now.interfaceName) {
        settings.SetInterface(chosen.interfaceName);
    }
    if (chosen.volumeInterface != now.volumeInterface) {
        settings.SetVolumeInterface(chosen.volumeInterface);
    }
    if (chosen.connection != now.connection) {
        settings.SetConnection(chosen.connection);
    }
    if (chosen.meteredOnly != now.meteredOnly) {
        settings.SetMeteredOnly(chosen.meteredOnly);
    }
    for (const ConnectionSetting& connection : chosen.connections) {
        if (connection.serviceId != settings.ConnectionServiceId(connection.connection)) {
            settings.SetConnectionServiceId(connection.connection, connection.serviceId);
        }
        if (connection.metered != settings.MarkedMetered(connection.connection)) {
            settings.SetMarkedMetered(connection.connection, connection.metered);
        }
    }
}

#pragma once

#include "timing/Settings.h"

#include <QString>
#include <array>
#include <vector>

// A connection of NetworkManager, by its name or UUID, with the service id it is timed under
// (empty: the id chosen on the bar) and whether the user counts it as metered.
struct ConnectionSetting {
    QString connection;
    QString serviceId;
    bool metered = false;
    friend bool operator==(const ConnectionSetting&, const ConnectionSetting&) = default;
};

// What the modem dialog shows and chooses: the port, how its carrier is detected, the tty
// device of each of the four ports, the network interface, the interface whose data volume is
// counted, and NetworkManager's connection with the service ids and metered marks of the
// connections.
struct ModemSetup {
    int port = 0;
    CarrierMethod method = CarrierMethod::Driver;
    std::array<QString, Settings::LastPort> devices; // of COM1 to COM4
    QString interfaceName;
    QString volumeInterface; // whose bytes are counted for the other methods; empty for none
    QString sysfsFolder;     // where the present interfaces are found; shown, never chosen
    QString connection;      // name or UUID, "*metered*", or empty for any
    bool meteredOnly = false;
    std::vector<ConnectionSetting> connections; // those with an id or a mark
    friend bool operator==(const ModemSetup&, const ModemSetup&) = default;
};

// The settings' method, devices and interface, with the port in use.
ModemSetup ReadModemSetup(const Settings& settings, int port);

// Sets the method, the devices, the interface and the connection keys that differ from what the
// settings hold, so that a key nobody changed is not added to the file; they are written with the
// other settings at program end. An empty device or interface keeps the one in use; an empty
// volume interface counts none. The port is not
// a key of this: it is written at program end, chosen or not.
void ChooseModemSetup(Settings& settings, const ModemSetup& chosen);

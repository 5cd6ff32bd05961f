#pragma once

#include "timing/Settings.h"

#include <QString>
#include <array>

// What the modem dialog shows and chooses: the port, how its carrier is detected, the tty
// device of each of the four ports and the network interface.
struct ModemSetup {
    int port = 0;
    CarrierMethod method = CarrierMethod::Driver;
    std::array<QString, Settings::LastPort> devices; // of COM1 to COM4
    QString interfaceName;
    QString sysfsFolder; // where the present interfaces are found; shown, never chosen
    friend bool operator==(const ModemSetup&, const ModemSetup&) = default;
};

// The settings' method, devices and interface, with the port in use.
ModemSetup ReadModemSetup(const Settings& settings, int port);

// Sets the method, the devices and the interface that differ from what the settings hold, so
// that a key nobody changed is not added to the file; they are written with the other settings
// at program end. An empty device or interface keeps the one in use. The port is not a key
// of this: it is written at program end, chosen or not.
void ChooseModemSetup(Settings& settings, const ModemSetup& chosen);

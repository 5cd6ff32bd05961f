#pragma once

#include <QString>
#include <QStringList>

// The serial devices in devFolder (normally /dev) that may carry a modem: /dev/ttyS*, whose
// nodes exist for every possible UART, only where the kernel found one (its type in
// sysfsFolder/class/tty is not 0, or cannot be read), and every /dev/ttyUSB* and /dev/ttyACM*;
// each family in number order.
QStringList PresentSerialDevices(const QString& devFolder, const QString& sysfsFolder);

// The network interfaces that exist now, by name, the loopback left out.
QStringList PresentNetworkInterfaces(const QString& sysfsFolder);

#pragma once

#include "timing/ModemSetup.h"

#include <QString>
#include <QStringList>

// What the machine has that could carry a connection, as the first start finds it.
struct MachineLinks {
    QStringList serialDevices; // as PresentSerialDevices lists them
    QStringList interfaces;    // as PresentNetworkInterfaces lists them
    QString defaultRouteInterface;
};

// The carrier detection that a first start preselects for the port it preselects: a serial
// device that exists, on that port, by its driver; else the interface of a point-to-point or
// mobile link (ppp, wwan, usb); else the interface of the default route; else the setup as it
// is. The port itself stays.
ModemSetup FirstRunCarrier(ModemSetup setup, const MachineLinks& links);

// The links of this machine: the devices in /dev and the interfaces in sysfsFolder, and the
// default route of /proc/net/route.
MachineLinks LinksOfThisMachine(const QString& sysfsFolder);

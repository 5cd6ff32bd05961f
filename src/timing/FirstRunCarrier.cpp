/*
 * Picks the carrier detection for a first start. LinksOfThisMachine reads what the machine has,
 * and FirstRunCarrier chooses from that list alone, without touching the machine itself.
 */
#include "timing/FirstRunCarrier.h"

#include "platform/DefaultRoute.h"
#include "platform/PresentDevices.h"

#include <QRegularExpression>

namespace {

bool PointToPointOrMobile(const QString& name) {
    // The whole name must fit: ppp0 and wwan12 match, while ppp without a number and usb0x do not.
    static const QRegularExpression link(QStringLiteral("^(ppp|wwan|usb)[0-9]+$"));
    return link.match(name).hasMatch();
}

} // namespace

ModemSetup FirstRunCarrier(ModemSetup setup, const MachineLinks& links) {
    const bool portNamed = setup.port >= Settings::FirstPort && setup.port <= Settings::LastPort;
    if (portNamed && !links.serialDevices.isEmpty()) {
        // The range check above keeps this index valid: FirstPort is entry 0. A device already set
        // for the port stays if it is present, and only an absent one gives way to the first
        // found.
        QString& device = setup.devices.at(setup.port - Settings::FirstPort);
        if (!links.serialDevices.contains(device)) {
            device = links.serialDevices.first();
        }
        setup.method = CarrierMethod::Driver;
        return setup;
    }
    for (const QString& name : links.interfaces) {
        if (PointToPointOrMobile(name)) {
            setup.method = CarrierMethod::Interface;
            setup.interfaceName = name;
            return setup;
        }
    }
    if (!links.defaultRouteInterface.isEmpty()) {
        setup.method = CarrierMethod::Interface;
        setup.interfaceName = links.defaultRouteInterface;
    }
    return setup;
}

MachineLinks LinksOfThisMachine(const QString& sysfsFolder) {
    return {PresentSerialDevices(QStringLiteral("/dev"), sysfsFolder),
            PresentNetworkInterfaces(sysfsFolder),
            DefaultRouteInterface(QStringLiteral("/proc/net/route"))};
}

#pragma once

#include "platform/CarrierSource.h"

// The carrier as a network interface's state (ppp0, wwan0, usb0): present while the interface
// exists, is up and is running, read afresh from the kernel's sysfs under a folder (normally
// /sys) at every call. An interface that does not exist, as ppp0 while offline, is no carrier
// and no problem: it comes and goes with every connection.
class InterfaceCarrierSource final : public CarrierSource {
public:
    InterfaceCarrierSource(QString sysfsFolder, QString interfaceName);

    bool CarrierPresent() override;
    QString Problem() const override { return {}; }

private:
    QString folder_; // the interface's own folder, empty for a name no interface can have
};

#pragma once

#include "platform/CarrierSource.h"
#include "platform/InterfaceFiles.h"

#include <optional>

// The carrier as a network interface's state (ppp0, wwan0, usb0): present while the interface
// exists, is up and is running, read from the kernel's sysfs under a folder (normally /sys) at
// every call. An interface that does not exist, as ppp0 while offline, is no carrier and no
// problem: it comes and goes with every connection.
//
// The interface's two files stay open between reads (InterfaceFiles). Reads of the files of an
// interface that is gone fail, and the name is then looked up afresh; so it is whenever the
// carrier appears, so that a session is never started by an interface that has since been
// renamed.
class InterfaceCarrierSource final : public CarrierSource {
public:
    InterfaceCarrierSource(const QString& sysfsFolder, const QString& interfaceName);

    bool CarrierPresent() override;
    QString Problem() const override { return {}; }

private:
    // Nothing when the files held open no longer read.
    std::optional<bool> ReadCarrier() const;

    InterfaceFiles files_;
    bool carrier_ = false;
};

#pragma once

#include "platform/CarrierSource.h"

#include <QByteArray>
#include <optional>
#include <sys/types.h>

// The carrier as a network interface's state (ppp0, wwan0, usb0): present while the interface
// exists, is up and is running, read from the kernel's sysfs under a folder (normally /sys) at
// every call. An interface that does not exist, as ppp0 while offline, is no carrier and no
// problem: it comes and goes with every connection.
//
// The folder of the interfaces and the interface's two files stay open between reads, since
// looking a name up in sysfs and opening a file there cost many times what a read does. Reads of
// the files of an interface that is gone fail, and the name is then looked up afresh; so it is
// whenever the carrier appears, so that a session is never started by an interface that has since
// been renamed.
class InterfaceCarrierSource final : public CarrierSource {
public:
    InterfaceCarrierSource(const QString& sysfsFolder, const QString& interfaceName);
    ~InterfaceCarrierSource() override;
    InterfaceCarrierSource(const InterfaceCarrierSource&) = delete;
    InterfaceCarrierSource& operator=(const InterfaceCarrierSource&) = delete;

    bool CarrierPresent() override;
    QString Problem() const override { return {}; }

private:
    bool OpenFiles();
    void CloseFiles();
    // Nothing when the files held open no longer read.
    std::optional<bool> ReadCarrier() const;
    // Whether the interface's name still leads to the files held open.
    bool StillNamed() const;

    // The folder of the interfaces, and the interface's name and files in it; the name is
    // empty when no interface can have it.
    QByteArray netFolder_;
    QByteArray name_;
    QByteArray flagsName_;
    QByteArray operstateName_;
    int netFd_ = -1;
    int flagsFd_ = -1;
    int operstateFd_ = -1;
    dev_t operstateDevice_ = 0;
    ino_t operstateInode_ = 0;
    bool carrier_ = false;
};

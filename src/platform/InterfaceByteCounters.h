#pragma once

#include "platform/InterfaceFiles.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The kernel's counts of the bytes a network interface has received and sent since it was made,
// with the interface's index, which tells one interface of a name from the next: the kernel
// gives every new interface an index of its own.
struct ByteCount {
    quint64 received = 0;
    quint64 sent = 0;
    int interfaceIndex = 0;
    friend bool operator==(const ByteCount&, const ByteCount&) = default;
};

// Where a session reads the data volume it has moved.
class ByteCounterSource {
public:
    virtual ~ByteCounterSource() = default;
    // Nothing while the interface does not exist or its counters cannot be read: ppp0 comes and
    // goes with every connection, so that is no problem to tell.
    virtual std::optional<ByteCount> ReadCounters() = 0;
};

// The byte counters of a network interface by its name, read from the kernel's sysfs under a
// folder (normally /sys): class/net/NAME/statistics/rx_bytes and tx_bytes, and class/net/NAME/
// ifindex. The three files stay open between reads, so a read while the interface stays costs
// three reads and no lookup of its name; once they no longer read (the interface is gone) the
// name is looked up afresh at each read until an interface has it again.
class InterfaceByteCounters final : public ByteCounterSource {
public:
    InterfaceByteCounters(const QString& sysfsFolder, const QString& interfaceName);

    std::optional<ByteCount> ReadCounters() override;

private:
    // Nothing when the files held open no longer read as counters.
    std::optional<ByteCount> ReadOpenFiles() const;

    InterfaceFiles files_;
};

#pragma once

#include "platform/InterfaceByteCounters.h"

#include <QtGlobal>
#include <optional>

// The data volume of one session: the bytes received and sent, summed from the interface's byte
// counters read at its start, at every tick and at its end. The counters begin at zero whenever
// the kernel makes the interface, so an interface taken down and made again, or counters reset,
// lose nothing and count nothing twice: a count that cannot follow on from the last one is
// counted whole, as the bytes moved since the counter began anew.
class VolumeMeter {
public:
    // A meter that has counted nothing and seen no interface yet.
    VolumeMeter() = default;
    // A meter that goes on from the totals a session had counted before the program ended; the
    // interface's present counters are told it by Start.
    static VolumeMeter Resumed(quint64 received, quint64 sent);

    // Where counting begins: the counters as the session starts, nothing while no interface
    // exists yet (the dialler has not made ppp0), in which case the first interface that appears
    // is counted whole. The totals stay as they are.
    void Start(std::optional<ByteCount> first);
    // Adds what the counters moved since the last sample; nothing while the interface is gone.
    void Sample(std::optional<ByteCount> now);

    quint64 Received() const { return received_; }
    quint64 Sent() const { return sent_; }

private:
    quint64 received_ = 0;
    quint64 sent_ = 0;
    // The last counters read; nothing while no interface exists.
    std::optional<ByteCount> last_;
};

#include "platform/InterfaceByteCounters.h"
#include "timing/TimerSession.h"

#include <utility>

// How the session counts its data volume: one meter over the whole run, read at each tick of a
// session, and each session the difference of the readings at its start and its end, so that
// consecutive sessions and the parts of a split never count a byte twice.

SessionVolume TimerSession::ReadVolume() {
    if (seams_.counters == nullptr) {
        return {};
    }
    const std::optional<ByteCount> counters = seams_.counters->ReadCounters();
    if (std::exchange(metering_, true)) {
        meter_.Sample(counters);
    } else {
        meter_.Start(counters);
    }
    return {meter_.Received(), meter_.Sent()};
}

std::optional<SessionVolume> TimerSession::VolumeBetween(const SessionVolume& from,
                                                         const SessionVolume& to) const {
    if (seams_.counters == nullptr) {
        return std::nullopt;
    }
    return SessionVolume{to.received - from.received, to.sent - from.sent};
}

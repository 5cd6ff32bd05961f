#include "platform/InterfaceByteCounters.h"
#include "timing/TimerSession.h"

#include <utility>

// How the session counts its data volume: one meter over the whole run, read at each tick of a
// session, and each session the difference of the readings at its start and its end, so that
// consecutive sessions and the parts of a split never count a byte twice.

void TimerSession::ChooseByteCounters(std::unique_ptr<ByteCounterSource> counters) {
    chosenCounters_ = std::move(counters);
}

void TimerSession::TakeChosenCounters() {
    if (!chosenCounters_ || state_.running || !seenSessions_.empty()) {
        return;
    }
    counters_ = std::move(*chosenCounters_);
    chosenCounters_.reset();
    meter_ = VolumeMeter();
    metering_ = false;
}

SessionVolume TimerSession::ReadVolume() {
    if (counters_ == nullptr) {
        return {};
    }
    const std::optional<ByteCount> counters = counters_->ReadCounters();
    if (std::exchange(metering_, true)) {
        meter_.Sample(counters);
    } else {
        meter_.Start(counters);
    }
    return {meter_.Received(), meter_.Sent()};
}

std::optional<SessionVolume> TimerSession::VolumeBetween(const SessionVolume& from,
                                                         const SessionVolume& to) const {
    if (counters_ == nullptr) {
        return std::nullopt;
    }
    return SessionVolume{to.received - from.received, to.sent - from.sent};
}

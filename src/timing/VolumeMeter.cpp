#include "timing/VolumeMeter.h"

namespace {

// What one counter moved since it read last; a counter lower than before has begun anew at zero
// since, so all of it is new.
quint64 Moved(quint64 last, quint64 now) {
    return now >= last ? now - last : now;
}

} // namespace

VolumeMeter VolumeMeter::Resumed(quint64 received, quint64 sent) {
    VolumeMeter meter;
    meter.received_ = received;
    meter.sent_ = sent;
    return meter;
}

void VolumeMeter::Start(std::optional<ByteCount> first) {
    last_ = first;
}

void VolumeMeter::Sample(std::optional<ByteCount> now) {
    if (now) {
        // Another interface than the one read last, or one made since the last read found none,
        // has counted from zero since it was made.
        const bool sameInterface = last_ && last_->interfaceIndex == now->interfaceIndex;
        received_ += sameInterface ? Moved(last_->received, now->received) : now->received;
        sent_ += sameInterface ? Moved(last_->sent, now->sent) : now->sent;
    }
    last_ = now;
}

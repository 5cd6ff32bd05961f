#include "platform/InterfaceCarrierSource.h"

#include <net/if.h>

namespace {

// The places of the interface's files in InterfaceFiles.
constexpr std::size_t Operstate = 0;
constexpr std::size_t Flags = 1;

} // namespace

InterfaceCarrierSource::InterfaceCarrierSource(const QString& sysfsFolder,
                                               const QString& interfaceName)
    : files_(sysfsFolder, interfaceName, {"operstate", "flags"}) {
}

std::optional<bool> InterfaceCarrierSource::ReadCarrier() const {
    // IFF_RUNNING is not among the flags the flags file holds: the kernel derives it for an
    // interface that is up from its operational state, up, or unknown for a driver that does
    // not track one (ppp, tun). Most reads end at the state, one file.
    const std::optional<QByteArray> state = files_.Read(Operstate);
    if (!state) {
        return std::nullopt;
    }
    if (*state != "up" && *state != "unknown") {
        return false;
    }
    const std::optional<QByteArray> flags = files_.Read(Flags);
    if (!flags) {
        return std::nullopt;
    }
    bool isNumber = false;
    const uint value = flags->toUInt(&isNumber, 0);
    return isNumber && (value & IFF_UP) != 0;
}

bool InterfaceCarrierSource::CarrierPresent() {
    if (!files_.HasName()) {
        return false;
    }
    std::optional<bool> carrier = files_.IsOpen() ? ReadCarrier() : std::nullopt;
    if (!carrier || (*carrier && !carrier_ && !files_.StillNamed())) {
        carrier = files_.Open() ? ReadCarrier() : std::nullopt;
        if (!carrier) {
            files_.Close();
        }
    }
    carrier_ = carrier.value_or(false);
    return carrier_;
}

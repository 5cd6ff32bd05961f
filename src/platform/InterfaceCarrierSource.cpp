#include "platform/InterfaceCarrierSource.h"

#include "platform/SysfsAttribute.h"

#include <net/if.h>

namespace {

// Names the kernel never gives an interface; one of them could reach outside class/net.
bool IsInterfaceName(const QString& name) {
    return !name.isEmpty() && name != u'.' && name != QStringLiteral("..") && !name.contains(u'/');
}

} // namespace

InterfaceCarrierSource::InterfaceCarrierSource(QString sysfsFolder, QString interfaceName) {
    if (IsInterfaceName(interfaceName)) {
        folder_ = sysfsFolder + QStringLiteral("/class/net/") + interfaceName + u'/';
    }
}

bool InterfaceCarrierSource::CarrierPresent() {
    if (folder_.isEmpty()) {
        return false;
    }
    const std::optional<QByteArray> flags = ReadSysfsAttribute(folder_ + QStringLiteral("flags"));
    bool isNumber = false;
    const uint value = flags ? flags->toUInt(&isNumber, 0) : 0;
    if (!isNumber || (value & IFF_UP) == 0) {
        return false;
    }
    // The flags file holds the flags as set, without IFF_RUNNING, which the kernel derives
    // for an interface that is up from its operational state: up, or unknown for a driver
    // that does not track one (ppp, tun).
    const std::optional<QByteArray> state =
        ReadSysfsAttribute(folder_ + QStringLiteral("operstate"));
    return state && (*state == "up" || *state == "unknown");
}

#include "platform/InterfaceCarrierSource.h"

#include "platform/SysfsAttribute.h"

#include <fcntl.h>
#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names the kernel never gives an interface; one of them could reach outside class/net.
bool IsInterfaceName(const QString& name) {
    return !name.isEmpty() && name != u'.' && name != QStringLiteral("..") && !name.contains(u'/');
}

// Opened without waiting, so that a stand-in tree that holds a FIFO cannot stall the tick.
int OpenAttribute(int folder, const QByteArray& name) {
    return ::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

} // namespace

InterfaceCarrierSource::InterfaceCarrierSource(const QString& sysfsFolder,
                                               const QString& interfaceName)
    : netFolder_((sysfsFolder + QStringLiteral("/class/net")).toLocal8Bit()) {
    if (IsInterfaceName(interfaceName)) {
        name_ = interfaceName.toLocal8Bit();
        flagsName_ = name_ + "/flags";
        operstateName_ = name_ + "/operstate";
    }
}

InterfaceCarrierSource::~InterfaceCarrierSource() {
    CloseFiles();
    if (netFd_ >= 0) {
        ::close(netFd_);
    }
}

bool InterfaceCarrierSource::OpenFiles() {
    if (netFd_ < 0) {
        netFd_ = ::open(netFolder_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (netFd_ < 0) {
            return false;
        }
    }
    // A missing interface, the common case, costs this one short lookup.
    if (::faccessat(netFd_, name_.constData(), F_OK, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    operstateFd_ = OpenAttribute(netFd_, operstateName_);
    flagsFd_ = OpenAttribute(netFd_, flagsName_);
    struct stat opened = {};
    if (operstateFd_ < 0 || flagsFd_ < 0 || ::fstat(operstateFd_, &opened) != 0) {
        CloseFiles();
        return false;
    }
    operstateDevice_ = opened.st_dev;
    operstateInode_ = opened.st_ino;
    return true;
}

void InterfaceCarrierSource::CloseFiles() {
    for (int* fd : {&operstateFd_, &flagsFd_}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

std::optional<bool> InterfaceCarrierSource::ReadCarrier() const {
    // IFF_RUNNING is not among the flags the flags file holds: the kernel derives it for an
    // interface that is up from its operational state, up, or unknown for a driver that does
    // not track one (ppp, tun). Most reads end at the state, one file.
    const std::optional<QByteArray> state = ReadSysfsAttribute(operstateFd_);
    if (!state) {
        return std::nullopt;
    }
    if (*state != "up" && *state != "unknown") {
        return false;
    }
    const std::optional<QByteArray> flags = ReadSysfsAttribute(flagsFd_);
    if (!flags) {
        return std::nullopt;
    }
    bool isNumber = false;
    const uint value = flags->toUInt(&isNumber, 0);
    return isNumber && (value & IFF_UP) != 0;
}

bool InterfaceCarrierSource::StillNamed() const {
    struct stat named = {};
    return ::fstatat(netFd_, operstateName_.constData(), &named, 0) == 0 &&
           named.st_dev == operstateDevice_ && named.st_ino == operstateInode_;
}

bool InterfaceCarrierSource::CarrierPresent() {
    if (name_.isEmpty()) {
        return false;
    }
    std::optional<bool> carrier = operstateFd_ >= 0 ? ReadCarrier() : std::nullopt;
    if (!carrier || (*carrier && !carrier_ && !StillNamed())) {
        CloseFiles();
        carrier = OpenFiles() ? ReadCarrier() : std::nullopt;
        if (!carrier) {
            CloseFiles();
        }
    }
    carrier_ = carrier.value_or(false);
    return carrier_;
}

/*
 * Holds a set of an interface's attribute files open, so that repeated reads need no lookup by
 * name. Open fills all descriptors or none, and records the first file's device and inode; Read
 * uses a descriptor by its place in the list, and StillNamed compares the recorded identity with
 * what the name leads to now.
 */
#include "platform/InterfaceFiles.h"

#include "platform/SysfsAttribute.h"

#include <fcntl.h>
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

InterfaceFiles::InterfaceFiles(const QString& sysfsFolder, const QString& interfaceName,
                               std::initializer_list<const char*> attributes)
    : netFolder_((sysfsFolder + QStringLiteral("/class/net")).toLocal8Bit())
    , fds_(attributes.size(), -1) {
    // A refused name leaves name_ and paths_ empty; HasName is then false and Open stops before it
    // touches paths_.
    if (IsInterfaceName(interfaceName)) {
        name_ = interfaceName.toLocal8Bit();
        for (const char* attribute : attributes) {
            paths_.push_back(name_ + '/' + attribute);
        }
    }
}

// Close releases only the attribute files; the folder's descriptor outlives it for the next Open
// and is released here.
InterfaceFiles::~InterfaceFiles() {
    Close();
    if (netFd_ >= 0) {
        ::close(netFd_);
    }
}

bool InterfaceFiles::Open() {
    Close();
    if (!HasName() || fds_.empty()) {
        return false;
    }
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
    for (std::size_t i = 0; i < fds_.size(); ++i) {
        fds_[i] = OpenAttribute(netFd_, paths_[i]);
        if (fds_[i] < 0) {
            // Entries that were not reached still hold -1 from the Close above, so only the files
            // opened so far are closed.
            Close();
            return false;
        }
    }
    struct stat opened = {};
    if (::fstat(fds_.front(), &opened) != 0) {
        Close();
        return false;
    }
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    return true;
}

void InterfaceFiles::Close() {
    for (int& fd : fds_) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

std::optional<QByteArray> InterfaceFiles::Read(std::size_t attribute) const {
    if (attribute >= fds_.size() || fds_[attribute] < 0) {
        return std::nullopt;
    }
    return ReadSysfsAttribute(fds_[attribute]);
}

bool InterfaceFiles::StillNamed() const {
    struct stat named = {};
    // IsOpen must come first: it ensures that paths_ has a front and that netFd_ is open.
    return IsOpen() && ::fstatat(netFd_, paths_.front().constData(), &named, 0) == 0 &&
           named.st_dev == device_ && named.st_ino == inode_;
}

#include "platform/SysfsAttribute.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Every attribute read here is one short line; a longer file is no attribute of ours.
constexpr int AttributeLimit = 64;

} // namespace

std::optional<QByteArray> ReadSysfsAttribute(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    char text[AttributeLimit];
    const ssize_t read = ::read(fd, text, sizeof text);
    ::close(fd);
    if (read < 0) {
        return std::nullopt;
    }
    return QByteArray(text, read).trimmed();
}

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
    std::optional<QByteArray> text = ReadSysfsAttribute(fd);
    ::close(fd);
    return text;
}

std::optional<QByteArray> ReadSysfsAttribute(int fd) {
    char text[AttributeLimit];
    const ssize_t read = ::pread(fd, text, sizeof text, 0);
    if (read <= 0) {
        return std::nullopt;
    }
    return QByteArray(text, read).trimmed();
}

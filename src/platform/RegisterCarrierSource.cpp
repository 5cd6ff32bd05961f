#include "platform/RegisterCarrierSource.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr unsigned char DataCarrierDetect = 0x80;
// The port device, /dev/port: a character device of the memory driver.
constexpr unsigned PortMajor = 1;
constexpr unsigned PortMinor = 4;

// A file that stands in for the port, or the port itself: a FIFO would block the reads, and
// another device answers what it will.
bool IsFileOrPort(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return false;
    }
    return S_ISREG(status.st_mode) ||
           (S_ISCHR(status.st_mode) && major(status.st_rdev) == PortMajor &&
            minor(status.st_rdev) == PortMinor);
}

} // namespace

RegisterCarrierSource::RegisterCarrierSource(QString filePath, quint16 address,
                                             CarrierProblemHandler onProblem)
    : filePath_(std::move(filePath))
    , address_(address)
    , problem_(std::move(onProblem)) {
}

RegisterCarrierSource::~RegisterCarrierSource() {
    CloseFile();
}

void RegisterCarrierSource::CloseFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool RegisterCarrierSource::CarrierPresent() {
    if (fd_ < 0) {
        // Opened without waiting: the open of a FIFO waits for a writer.
        fd_ = ::open(filePath_.toLocal8Bit().constData(),
                     O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0) {
            problem_.Report(QStringLiteral("Cannot open ") + filePath_ + QStringLiteral(": ") +
                            qt_error_string(errno));
            return false;
        }
        if (!IsFileOrPort(fd_)) {
            CloseFile();
            problem_.Report(QStringLiteral("Cannot read the modem status register from ") +
                            filePath_ +
                            QStringLiteral(": it is neither a file nor the port device"));
            return false;
        }
    }
    unsigned char status = 0;
    const ssize_t read = ::pread(fd_, &status, 1, address_);
    if (read != 1) {
        const QString reason =
            read < 0 ? qt_error_string(errno) : QStringLiteral("the file ends before it");
        CloseFile();
        problem_.Report(QStringLiteral("Cannot read the modem status register at ") +
                        QString::number(address_) + QStringLiteral(" of ") + filePath_ +
                        QStringLiteral(": ") + reason);
        return false;
    }
    problem_.Clear();
    return (status & DataCarrierDetect) != 0;
}

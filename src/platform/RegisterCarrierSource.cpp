/*
 * Reads one byte at a fixed offset of a file and tests one bit of it. The descriptor is opened by
 * the first call and kept; a failed read closes it, so the next call opens the file again. A
 * failure is reported to problem_ and answers no carrier; a good read clears the problem.
 */
#include "platform/RegisterCarrierSource.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr unsigned char DataCarrierDetect = 0x80;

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
        fd_ = ::open(filePath_.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            problem_.Report(QStringLiteral("Cannot open ") + filePath_ + QStringLiteral(": ") +
                            qt_error_string(errno));
            return false;
        }
    }
    unsigned char status = 0;
    const ssize_t read = ::pread(fd_, &status, 1, address_);
    if (read != 1) {
        // Taken before CloseFile, since close may overwrite errno; a read of 0 bytes sets no errno
        // and gets its own text.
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

/*
 * Opens the tty at the first read, keeps it open and asks the driver for the modem lines at each
 * CarrierPresent(). A failed open or query is reported through problem_ and answers false, while a
 * good read clears it. Whenever fd_ is -1, the next call tries to open the device again.
 */
#include "platform/DriverCarrierSource.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

DriverCarrierSource::DriverCarrierSource(QString devicePath, CarrierProblemHandler onProblem)
    : devicePath_(std::move(devicePath))
    , problem_(std::move(onProblem)) {
}

DriverCarrierSource::~DriverCarrierSource() {
    CloseDevice();
}

void DriverCarrierSource::CloseDevice() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool DriverCarrierSource::CarrierPresent() {
    if (fd_ < 0) {
        // O_CLOEXEC keeps programs started later from inheriting the descriptor and holding the
        // port open.
        fd_ = ::open(devicePath_.toLocal8Bit().constData(),
                     O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            problem_.Report(QStringLiteral("Cannot open ") + devicePath_ + QStringLiteral(": ") +
                            qt_error_string(errno));
            return false;
        }
    }
    int lines = 0;
    if (::ioctl(fd_, TIOCMGET, &lines) != 0) {
        // Saved first, since closing the device may overwrite errno.
        const int error = errno;
        // A device that went away (a USB modem unplugged) comes back under the same name:
        // open it anew at the next read.
        CloseDevice();
        problem_.Report(QStringLiteral("Cannot read the modem lines of ") + devicePath_ +
                        QStringLiteral(": ") + qt_error_string(error));
        return false;
    }
    problem_.Clear();
    return (lines & TIOCM_CD) != 0;
}

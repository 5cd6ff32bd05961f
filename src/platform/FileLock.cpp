#include "platform/FileLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int WaitMs = 5000;
constexpr int RetryMs = 20;

} // namespace

int OpenLockFile(const QString& path) {
    return ::open(QFile::encodeName(path).constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
}

FileLock::FileLock(const QString& path) {
    const int fd = OpenLockFile(path + QStringLiteral(".lock"));
    if (fd < 0) {
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited.elapsed() >= WaitMs) {
            ::close(fd);
            return;
        }
        QThread::msleep(RetryMs);
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

/*
 * Holds an exclusive flock on a lock file beside the data file for as long as a FileLock lives.
 * Because lock files are removed at a clean end, a lock counts only after StillNamed confirms that
 * the path still leads to the locked file. The constructor and RemoveLockFilesMade both make that
 * check after locking, and they share the list of files made.
 */
#include "platform/FileLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int WaitMs = 5000;
constexpr int RetryMs = 20;

// The lock files this run made, to be removed at its clean end.
QStringList& LockFilesMade() {
    static QStringList made;
    return made;
}

// Whether the path still names the file the descriptor is open on.
bool StillNamed(int fd, const QString& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

int OpenLockFile(const QString& path) {
    // O_NONBLOCK keeps the open from hanging if a FIFO stands at the name, and O_NOFOLLOW makes it
    // fail on a link.
    return ::open(QFile::encodeName(path).constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
}

FileLock::FileLock(const QString& path) {
    const QString lockPath = path + QStringLiteral(".lock");
    QElapsedTimer waited;
    // Started once outside the loop, so the 5000 ms cover all rounds together, even when the file
    // is replaced while waiting.
    waited.start();
    for (;;) {
        struct stat before {};
        // Looked up before the open, since O_CREAT does not tell whether it made the file.
        const bool existed = ::lstat(QFile::encodeName(lockPath).constData(), &before) == 0;
        const int fd = OpenLockFile(lockPath);
        if (fd < 0) {
            return;
        }
        if (!existed && !LockFilesMade().contains(lockPath)) {
            LockFilesMade().append(lockPath);
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Only a lock held elsewhere or an interrupted call is worth another try; other errors
            // end at once with the lock not held.
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited.elapsed() >= WaitMs) {
                ::close(fd);
                return;
            }
            QThread::msleep(RetryMs);
        }
        if (StillNamed(fd, lockPath)) {
            fd_ = fd;
            return;
        }
        // Removed by the copy that held it: the lock is on the file now at its name.
        ::close(fd);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RemoveLockFilesMade() {
    for (const QString& lockPath : std::as_const(LockFilesMade())) {
        const QByteArray name = QFile::encodeName(lockPath);
        // Opened without O_CREAT, so a lock file already gone is not made anew just to be removed.
        const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, lockPath)) {
            ::unlink(name.constData());
        }
        ::close(fd);
    }
    LockFilesMade().clear();
}

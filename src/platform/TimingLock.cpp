/*
 * Guards a log with an exclusive flock on a file beside it, which also carries the holder's
 * process id for a refused copy to report. Take locks without waiting, and only the winner writes
 * its id and replaces the held descriptor.
 */
#include "platform/TimingLock.h"

#include "platform/FileLock.h"

#include <QByteArray>
#include <array>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

constexpr std::size_t MaxHolderBytes = 32;

// Compares device and inode, so two paths to one file match; a failed fstat counts as different.
bool SameFile(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Yields 0 for an empty or non-numeric file, as when the holder has locked but not yet written its
// id.
qint64 HolderIn(int fd) {
    std::array<char, MaxHolderBytes> text{};
    const ssize_t count = ::pread(fd, text.data(), text.size() - 1, 0);
    return count > 0 ? QByteArray(text.data(), count).trimmed().toLongLong() : 0;
}

// Call only with the lock held. Without the truncation, "431" written over "98765" would leave
// "431\n5\n", which HolderIn reads as 0.
void WriteHolder(int fd) {
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.constData(), pid.size(), 0);
    }
}

} // namespace

TimingLock::Outcome TimingLock::Take(const QString& path) {
    Descriptor lock(OpenLockFile(path + QStringLiteral(".timing")));
    if (!lock.Valid()) {
        const bool unwritable = errno == EACCES || errno == EROFS || errno == ENOENT;
        if (unwritable) {
            held_ = Descriptor();
        }
        return {.taken = unwritable, .holder = 0};
    }
    // A lock on the same file is this copy's own already: another open of it would refuse it.
    if (held_.Valid() && SameFile(held_.Get(), lock.Get())) {
        return {.taken = true, .holder = 0};
    }
    while (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        // An interrupted call is retried; any other error counts as refusal and leaves held_
        // untouched.
        if (errno != EINTR) {
            return {.taken = false, .holder = HolderIn(lock.Get())};
        }
    }
    WriteHolder(lock.Get());
    held_ = std::move(lock);
    return {.taken = true, .holder = 0};
}

#include "records/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

std::unique_ptr<QFile> OpenRegularFile(const QString& path) {
    // O_NONBLOCK: open() of a FIFO without a writer would otherwise wait forever.
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        return nullptr;
    }
    return file;
}

std::optional<QByteArray> ReadRegularFile(const QString& path) {
    const std::unique_ptr<QFile> file = OpenRegularFile(path);
    if (!file) {
        return std::nullopt;
    }
    QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

bool CouldBeHeld(qint64 bytes) {
    struct sysinfo machine {};
    if (::sysinfo(&machine) != 0) {
        return true;
    }
    const long double memory =
        (static_cast<long double>(machine.totalram) + machine.totalswap) * machine.mem_unit;
    return static_cast<long double>(bytes) <= memory;
}

void KeepGroupAndMode(int handle, const QString& oldPath) {
    struct stat old {};
    if (::stat(QFile::encodeName(oldPath).constData(), &old) != 0 || !S_ISREG(old.st_mode)) {
        return;
    }
    // The group first: changing it may clear the set-group-id bit that the mode then restores.
    // A group the user is no member of cannot be given; the file keeps the user's then.
    [[maybe_unused]] const int grouped = ::fchown(handle, static_cast<uid_t>(-1), old.st_gid);
    [[maybe_unused]] const int moded = ::fchmod(handle, old.st_mode & 07777);
}

std::optional<QString> ReplaceWithoutFollowing(const QString& path, const QByteArray& bytes) {
    // The temporary file is created exclusively, so no link planted under its name is followed
    // either; rename() replaces a link at path instead of writing through it.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fsync(file.handle()) != 0) {
        return file.errorString();
    }
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    file.setAutoRemove(false);
    SyncFolderOf(path);
    return std::nullopt;
}

void SyncFolderOf(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    const QString target = canonical.isEmpty() ? file.absoluteFilePath() : canonical;
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        static_cast<void>(::fsync(handle));
        ::close(handle);
    }
}

/*
 * Turns one stat() of the path into a comparable stamp; a failure of any kind, not only a missing
 * file, gives the default stamp with exists false.
 */
#include "platform/FileStamp.h"

#include <QFile>
#include <sys/stat.h>

FileStamp FileStamp::Of(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return FileStamp{};
    }
    return FileStamp{true, static_cast<qint64>(status.st_size),
                     static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 +
                         status.st_mtim.tv_nsec,
                     static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

#include "platform/PrivateFolder.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

bool IsPrivateFolder(const QString& path) {
    struct stat status {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return false;
    }
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString PrivateFolderIn(const QString& parent, const QString& name) {
    const QString path = parent + u'/' + name;
    // An existing entry is never changed: it is either already ours or not usable at all.
    ::mkdir(QFile::encodeName(path).constData(), S_IRWXU);
    return IsPrivateFolder(path) ? path : QString();
}

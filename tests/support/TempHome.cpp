/*
 * Reads and writes whole files by name below one temporary folder.
 */
#include "TempHome.h"

#include <QFile>

TempHome::TempHome() = default;

QString TempHome::Path(const QString& name) const {
    return dir_.filePath(name);
}

QString TempHome::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    // The path comes back even if the file could not be opened.
    return file.fileName();
}

QByteArray TempHome::Read(const QString& name) const {
    QFile file(Path(name));
    // A file that cannot be opened reads like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

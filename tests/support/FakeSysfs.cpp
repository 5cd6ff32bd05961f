/*
 * Keeps a small tree of one-line text files under the temporary folder dir_, laid out as class/net
 * and class/tty. The setters pass through WriteFile(), which makes missing folders on the way, so
 * they can be called in any order and again to change a value.
 */
#include "FakeSysfs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

void FakeSysfs::WriteFile(const QString& folder, const QString& name,
                          const QByteArray& text) const {
    QDir().mkpath(dir_.filePath(folder));
    QFile file(dir_.filePath(folder + u'/' + name));
    // Truncating rewrites the file in place, so a shorter value leaves no tail of the old one:
    // "down" over "unknown" reads as "down".
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text + '\n');
    }
}

void FakeSysfs::SetInterface(const QString& name, const QByteArray& flags,
                             const QByteArray& operstate) const {
    const QString folder = QStringLiteral("class/net/") + name;
    WriteFile(folder, QStringLiteral("flags"), flags);
    WriteFile(folder, QStringLiteral("operstate"), operstate);
}

void FakeSysfs::SetByteCounters(const QString& name, const QByteArray& received,
                                const QByteArray& sent, const QByteArray& index) const {
    const QString folder = QStringLiteral("class/net/") + name;
    WriteFile(folder + QStringLiteral("/statistics"), QStringLiteral("rx_bytes"), received);
    WriteFile(folder + QStringLiteral("/statistics"), QStringLiteral("tx_bytes"), sent);
    WriteFile(folder, QStringLiteral("ifindex"), index);
}

void FakeSysfs::RemoveInterface(const QString& name) const {
    const QDir folder(dir_.filePath(QStringLiteral("class/net/") + name));
    QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // Deleting alone would leave the old text readable through a descriptor that is still
        // open.
        QFile(files.next()).resize(0);
    }
    QDir(folder).removeRecursively();
}

void FakeSysfs::SetTtyType(const QString& name, const QByteArray& type) const {
    WriteFile(QStringLiteral("class/tty/") + name, QStringLiteral("type"), type);
}

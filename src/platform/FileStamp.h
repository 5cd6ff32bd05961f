#pragma once

#include <QString>
#include <QtGlobal>

// What tells that a file changed on disk since it was last read or written: its size, its
// modification time and its inode. A file that is not there has a stamp of its own.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    // The file the path names, through any link.
    static FileStamp Of(const QString& path);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The text of one small kernel attribute file (a sysfs file such as .../flags), blanks and the
// line break around it removed; nothing when the file cannot be opened or read, or holds
// nothing: no attribute of the kernel's is empty, a file of a stand-in tree is while it is
// being rewritten or taken away. The file is opened without waiting, so a stand-in tree that
// holds a FIFO cannot stall the tick.
std::optional<QByteArray> ReadSysfsAttribute(const QString& path);

// The same of an attribute file held open, read from its start: the kernel makes the text
// anew for every read there, and fails it once the file's object is gone.
std::optional<QByteArray> ReadSysfsAttribute(int fd);

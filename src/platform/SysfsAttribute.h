#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The text of one small kernel attribute file (a sysfs file such as .../flags), blanks and the
// line break around it removed; nothing when the file cannot be opened or read. The file is
// opened without waiting, so a stand-in tree that holds a FIFO cannot stall the tick.
std::optional<QByteArray> ReadSysfsAttribute(const QString& path);

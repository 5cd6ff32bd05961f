/*
 * Lists candidate devices by folder entries alone, without opening a device node. Serial names are
 * matched by family prefix, filtered by number and, for ttyS, by the type in sysfs, then sorted
 * within the family, so the result runs ttyS, ttyUSB, ttyACM.
 */
#include "platform/PresentDevices.h"

#include "platform/SysfsAttribute.h"

#include <QDir>
#include <algorithm>

namespace {

// "ttyUSB10" after "ttyUSB9".
QStringList InNumberOrder(QStringList names, qsizetype prefixLength) {
    std::sort(names.begin(), names.end(), [prefixLength](const QString& a, const QString& b) {
        const int numberA = a.mid(prefixLength).toInt();
        const int numberB = b.mid(prefixLength).toInt();
        // Equal numbers, as in ttyUSB1 and ttyUSB01, fall back to the name, so two different names
        // never compare as equal.
        return numberA != numberB ? numberA < numberB : a < b;
    });
    return names;
}

// The kernel's PORT_UNKNOWN: a ttyS node without a UART behind it.
bool HasUart(const QString& sysfsFolder, const QString& name) {
    const std::optional<QByteArray> type = ReadSysfsAttribute(
        sysfsFolder + QStringLiteral("/class/tty/") + name + QStringLiteral("/type"));
    return !type || *type != "0";
}

} // namespace

QStringList PresentSerialDevices(const QString& devFolder, const QString& sysfsFolder) {
    const QDir dev(devFolder);
    QStringList devices;
    for (const QString& prefix :
         {QStringLiteral("ttyS"), QStringLiteral("ttyUSB"), QStringLiteral("ttyACM")}) {
        // Device nodes are neither regular files nor folders, so QDir lists them only with the
        // System filter.
        QStringList names = dev.entryList({prefix + u'*'}, QDir::System | QDir::Files);
        names.removeIf([&](const QString& name) {
            bool isNumber = false;
            name.mid(prefix.size()).toInt(&isNumber);
            // Drops names such as ttySAC0, whose rest, AC0, is no number.
            return !isNumber || (prefix == QStringLiteral("ttyS") && !HasUart(sysfsFolder, name));
        });
        for (const QString& name : InNumberOrder(names, prefix.size())) {
            devices.append(dev.filePath(name));
        }
    }
    return devices;
}

QStringList PresentNetworkInterfaces(const QString& sysfsFolder) {
    QStringList names = QDir(sysfsFolder + QStringLiteral("/class/net"))
                            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(QStringLiteral("lo"));
    return names;
}

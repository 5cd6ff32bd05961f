#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A stand-in for the kernel's sysfs with the few files the carrier, the byte counters and the
// device lists read: class/net/NAME/{flags,operstate,ifindex}, class/net/NAME/statistics/
// {rx_bytes,tx_bytes} and class/tty/NAME/type.
class FakeSysfs {
public:
    // The sysfs folder to name in the settings or hand to a source.
    QString Folder() const { return dir_.path(); }

    // flags as the kernel writes them ("0x1091"), operstate as "up", "unknown", "down"...
    void SetInterface(const QString& name, const QByteArray& flags,
                      const QByteArray& operstate) const;
    // The interface's counters and index as the kernel writes them, in decimal ("1234").
    void SetByteCounters(const QString& name, const QByteArray& received, const QByteArray& sent,
                         const QByteArray& index) const;
    // Empties the interface's files before it removes them: the kernel's files of an interface
    // that is gone read nothing any more, even to whoever holds them open.
    void RemoveInterface(const QString& name) const;
    void SetTtyType(const QString& name, const QByteArray& type) const;

    // The flags of an ethernet-like interface set up (IFF_UP) and set down.
    static constexpr const char* UpFlags = "0x1003";
    static constexpr const char* DownFlags = "0x1002";

private:
    void WriteFile(const QString& folder, const QString& name, const QByteArray& text) const;

    QTemporaryDir dir_;
};

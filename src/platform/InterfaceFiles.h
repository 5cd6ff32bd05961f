#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <optional>
#include <sys/types.h>
#include <vector>

// Attribute files of one network interface in the kernel's sysfs (class/net/NAME/...) held open
// between reads: looking a name up in sysfs and opening a file there cost many times what a read
// does. Reads of the files of an interface that is gone fail; whoever reads then closes them and
// opens them afresh by the name, which finds the interface that has it now, if any.
class InterfaceFiles {
public:
    // The attributes are paths below the interface's folder, such as "operstate" or
    // "statistics/rx_bytes".
    InterfaceFiles(const QString& sysfsFolder, const QString& interfaceName,
                   std::initializer_list<const char*> attributes);
    ~InterfaceFiles();
    InterfaceFiles(const InterfaceFiles&) = delete;
    InterfaceFiles& operator=(const InterfaceFiles&) = delete;

    // False for a name that no interface can have; such a name never reads a file.
    bool HasName() const { return !name_.isEmpty(); }
    bool IsOpen() const { return !fds_.empty() && fds_.front() >= 0; }
    // Opens every attribute of the interface of that name; false, with nothing open, when there
    // is none or one of its files does not open.
    bool Open();
    void Close();
    // The text of the attribute at that place of the list; nothing while the files are closed or
    // when the file no longer reads.
    std::optional<QByteArray> Read(std::size_t attribute) const;
    // Whether the interface's name still leads to the files held open, not to another interface
    // made or renamed since: a directory lookup, for the moments where that matters.
    bool StillNamed() const;

private:
    // The folder of the interfaces, and the interface's name and files in it; the name is empty
    // when no interface can have it.
    QByteArray netFolder_;
    QByteArray name_;
    std::vector<QByteArray> paths_;
    int netFd_ = -1;
    std::vector<int> fds_;
    // The first file's identity, which tells whether the name still leads to it.
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

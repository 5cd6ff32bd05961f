#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Tells when files may have changed on disk, so that what the program shows can follow what
// another program (or the batch front end) wrote. A notice is a hint, not a proof: it may come
// for the program's own writes, several times for one write, or for a change that left the file
// as it was, so the one told compares the file with what it last read.
class FileWatch {
public:
    virtual ~FileWatch() = default;
    // The paths to follow from now on, in place of those before; a file that is not there yet
    // is followed from its creation on. A file replaced by a rename is still followed.
    virtual void Follow(const QStringList& paths) = 0;
    // Called when one of the followed files may have changed.
    virtual void SetChangeHandler(std::function<void()> changed) = 0;
};

// The kernel's notices of the files and of their folders: a folder's notice is what tells of a
// file created, or replaced by a rename, which the notices of the file itself miss.
class SystemFileWatch final : public FileWatch {
public:
    SystemFileWatch();
    ~SystemFileWatch() override;
    SystemFileWatch(const SystemFileWatch&) = delete;
    SystemFileWatch& operator=(const SystemFileWatch&) = delete;

    void Follow(const QStringList& paths) override;
    void SetChangeHandler(std::function<void()> changed) override;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

#pragma once

#include <QString>

// Opens, creating it when missing, a file that a lock is taken on, readable and writable by this
// user alone; never through a link, which in a shared folder another user could point
// anywhere. The descriptor, -1 when it cannot be had (errno says why), is the caller's to close.
int OpenLockFile(const QString& path);

// The advisory lock that every read-modify-write of a data file holds, in the window and in the
// batch front end alike: an exclusive lock on "<file>.lock" beside the file. The file itself
// cannot carry it, since every save renames a new file into its place. A lock that another
// copy keeps longer than a save takes is waited on for a few seconds only. A lock counts only
// while its file is still the one at its name: a file removed (RemoveLockFilesMade) while a copy
// waited on it is left for the new one.
class FileLock {
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether the lock is held; false when it could not be had in time or its file cannot be
    // made.
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// At a clean end: removes the lock files that this run made, except one that another copy (or
// the batch front end) holds or waits on, which is left as it is. Each is removed under its own
// lock, so no copy ever holds a lock on a file that is gone while another locks a new one.
void RemoveLockFilesMade();

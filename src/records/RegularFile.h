#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

// The operating system's side of reading and replacing the data files.

// The whole contents of the regular file at path; nothing when the path names no regular file
// or it cannot be read. Opening never waits, so a FIFO or a device in the file's place is
// refused at once instead of blocking. Throws std::bad_alloc when the file does not fit in
// memory.
std::optional<QByteArray> ReadRegularFile(const QString& path);
// The regular file at path open for reading, opened as ReadRegularFile opens it; nothing when
// the path names no regular file or it cannot be opened.
std::unique_ptr<QFile> OpenRegularFile(const QString& path);
// Whether a file of this size could be held in the machine's memory and swap at all.
bool CouldBeHeld(qint64 bytes);

// Gives the new file open at handle the group and the mode of the regular file at oldPath (a
// link followed), as far as the user may set them; nothing when there is no old file.
void KeepGroupAndMode(int handle, const QString& oldPath);

// Syncs the folder that holds the file at path (a link followed), so that a rename into it
// lasts a power loss; the file's own contents are synced before the rename. Best effort: the
// file is in place whether the folder syncs or not.
void SyncFolderOf(const QString& path);

// Replaces whatever stands at path, a symbolic link included, by a new file of the bytes,
// written to a temporary file of the same folder and renamed over path; a link is never
// followed. Returns why it could not, with the old entry as it was; nothing when it did.
std::optional<QString> ReplaceWithoutFollowing(const QString& path, const QByteArray& bytes);

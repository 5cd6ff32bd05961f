#pragma once

#include <QString>

// Folders that only this user can reach, for files another local user must neither plant nor
// read (the hand-off socket and its lock).

// Whether the path itself, not followed through a link, is a folder owned by this user that
// nobody else may enter or write.
bool IsPrivateFolder(const QString& path);

// The folder name in parent, created for this user alone when it does not exist; empty when
// what stands there is not a private folder (another user's, a link, open to others).
QString PrivateFolderIn(const QString& parent, const QString& name);

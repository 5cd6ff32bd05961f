/*
 * Keeps a row when it is a folder, so that browsing still works, or an executable file.
 */
#include "ui/common/ExecutableFilter.h"

#include <QFileInfo>
#include <QFileSystemModel>

bool ExecutableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Any other source model passes unfiltered.
    if (files == nullptr) {
        return true;
    }
    const QFileInfo info = files->fileInfo(files->index(sourceRow, 0, sourceParent));
    return info.isDir() || info.isExecutable();
}

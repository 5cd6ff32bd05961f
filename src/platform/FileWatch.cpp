#include "platform/FileWatch.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>

struct SystemFileWatch::Watch {
    QFileSystemWatcher watcher;
    QStringList paths;
    std::function<void()> changed;

    // The watcher lets go of a file that was replaced or removed; a file there again is taken up
    // at the next notice, of the file or of its folder.
    void FollowAgain() {
        for (const QString& path : std::as_const(paths)) {
            if (!watcher.files().contains(path) && QFileInfo::exists(path)) {
                watcher.addPath(path);
            }
        }
    }

    // A folder's notice comes for any of its files, the lock files of a save among them.
    void Changed() {
        FollowAgain();
        if (changed) {
            changed();
        }
    }
};

SystemFileWatch::SystemFileWatch()
    : watch_(std::make_unique<Watch>()) {
    Watch* watch = watch_.get();
    QObject::connect(&watch->watcher, &QFileSystemWatcher::fileChanged, &watch->watcher,
                     [watch](const QString&) { watch->Changed(); });
    QObject::connect(&watch->watcher, &QFileSystemWatcher::directoryChanged, &watch->watcher,
                     [watch](const QString&) { watch->Changed(); });
}

SystemFileWatch::~SystemFileWatch() = default;

void SystemFileWatch::Follow(const QStringList& paths) {
    QStringList absolute;
    QStringList folders;
    for (const QString& path : paths) {
        if (path.isEmpty()) {
            continue;
        }
        const QFileInfo info(path);
        absolute.append(info.absoluteFilePath());
        if (QDir(info.absolutePath()).exists() && !folders.contains(info.absolutePath())) {
            folders.append(info.absolutePath());
        }
    }
    if (absolute == watch_->paths) {
        return;
    }
    for (const QStringList& watched : {watch_->watcher.files(), watch_->watcher.directories()}) {
        if (!watched.isEmpty()) {
            watch_->watcher.removePaths(watched);
        }
    }
    watch_->paths = absolute;
    if (!folders.isEmpty()) {
        watch_->watcher.addPaths(folders);
    }
    watch_->FollowAgain();
}

void SystemFileWatch::SetChangeHandler(std::function<void()> changed) {
    watch_->changed = std::move(changed);
}

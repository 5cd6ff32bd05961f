/*
 * Settles which folders hold the settings, data and state, and builds each file's path from them.
 * Resolve takes the first choice that applies: the environment's folder, a portable install, then
 * the per-user folders. The path methods only join names, so EnsureDefinitionFiles has to succeed
 * before the folders can be relied on.
 */
#include "platform/DataLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SettingsName = QStringLiteral("brevolnt.ini");
const QString JournalName = QStringLiteral("brevolnt.session");

QString FolderIn(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location) + QStringLiteral("/brevolnt");
}

// Qt names no state folder before 6.7; the variable must be an absolute path to count.
QString StateFolder() {
    // An unset variable reads as empty, which is not an absolute path, so unset, empty and
    // relative values such as "state" all end in ~/.local/state/brevolnt.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base =
        QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/brevolnt");
}

// An existing file returns early because opening it with WriteOnly would empty it.
bool EnsureFile(const QString& path) {
    if (QFileInfo::exists(path)) {
        return true;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

DataLocations::DataLocations(QString settingsFolder, QString dataFolder, QString stateFolder)
    : settingsFolder_(std::move(settingsFolder))
    , dataFolder_(std::move(dataFolder))
    , stateFolder_(std::move(stateFolder)) {
}

DataLocations DataLocations::InFolder(const QString& folder) {
    // Made absolute once, so a later change of the working directory does not move the files:
    // "data" given in /srv stays /srv/data.
    const QString absolute = QDir(folder).absolutePath();
    return DataLocations(absolute, absolute, absolute);
}

DataLocations DataLocations::Resolve(const QString& programFolder) {
    const QString home = qEnvironmentVariable("BREVOLNT_HOME");
    if (!home.isEmpty()) {
        return InFolder(home);
    }
    // The settings file itself is the mark of a portable install; an empty programFolder is ruled
    // out first, or the test would look in the root folder.
    if (!programFolder.isEmpty() && QFileInfo::exists(programFolder + u'/' + SettingsName)) {
        return InFolder(programFolder);
    }
    return DataLocations(FolderIn(QStandardPaths::GenericConfigLocation),
                         FolderIn(QStandardPaths::GenericDataLocation), StateFolder());
}

QString DataLocations::SettingsPath() const {
    return settingsFolder_ + u'/' + SettingsName;
}

QString DataLocations::ServicesPath() const {
    return dataFolder_ + QStringLiteral("/brevolnt.sdf");
}

QString DataLocations::AppsPath() const {
    return dataFolder_ + QStringLiteral("/brevolnt.adf");
}

QString DataLocations::DefaultLogPath() const {
    return dataFolder_ + QStringLiteral("/brevolnt.bvl");
}

QString DataLocations::JournalPath() const {
    return stateFolder_ + u'/' + JournalName;
}

QString DataLocations::FormerJournalPath() const {
    return dataFolder_ + u'/' + JournalName;
}

QString DataLocations::StatePath() const {
    // InFolder gives all three folders the same text, which is how a single-folder layout is
    // recognised here.
    return stateFolder_ == settingsFolder_ ? SettingsPath()
                                           : stateFolder_ + QStringLiteral("/brevolnt.state");
}

bool DataLocations::EnsureDefinitionFiles() const {
    // The folders come before the files, since opening a file does not create its folder. The
    // chain stops at the first failure and leaves what was already made.
    return QDir().mkpath(settingsFolder_) && QDir().mkpath(dataFolder_) &&
           QDir().mkpath(stateFolder_) && EnsureFile(ServicesPath()) && EnsureFile(AppsPath());
}

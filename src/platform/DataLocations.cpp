/*
 * Settles on a settings folder and a data folder once and derives every path from the two.
 * Resolve() tries its sources in order and the first that fits wins; InFolder() makes both folders
 * the same. Nothing is written until EnsureDefinitionFiles() is called.
 */
#include "platform/DataLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SettingsName = QStringLiteral("brevolnt.ini");

QString FolderIn(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location) + QStringLiteral("/brevolnt");
}

// An existing file is left alone, since opening it for writing would truncate it.
bool EnsureFile(const QString& path) {
    if (QFileInfo::exists(path)) {
        return true;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

DataLocations::DataLocations(QString settingsFolder, QString dataFolder)
    : settingsFolder_(std::move(settingsFolder))
    , dataFolder_(std::move(dataFolder)) {
}

DataLocations DataLocations::InFolder(const QString& folder) {
    // Made absolute here, so a later change of the working directory does not move the files.
    const QString absolute = QDir(folder).absolutePath();
    return DataLocations(absolute, absolute);
}

DataLocations DataLocations::Resolve(const QString& programFolder) {
    const QString home = qEnvironmentVariable("BREVOLNT_HOME");
    if (!home.isEmpty()) {
        return InFolder(home);
    }
    // Without the first test an empty folder would make this look for the settings file in the
    // root directory.
    if (!programFolder.isEmpty() && QFileInfo::exists(programFolder + u'/' + SettingsName)) {
        return InFolder(programFolder);
    }
    return DataLocations(FolderIn(QStandardPaths::GenericConfigLocation),
                         FolderIn(QStandardPaths::GenericDataLocation));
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

bool DataLocations::EnsureDefinitionFiles() const {
    // The folders come first, since opening a file creates none. The chain stops at the first
    // failure and leaves what was already made.
    return QDir().mkpath(settingsFolder_) && QDir().mkpath(dataFolder_) &&
           EnsureFile(ServicesPath()) && EnsureFile(AppsPath());
}

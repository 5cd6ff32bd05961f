/*
 * Tries the candidate folders in order and takes the first that holds index.json.
 */
#include "ui/help/HelpLocation.h"

#include <QDir>
#include <QFileInfo>

HelpLocation LocateHelp(const QString& programFolder) {
    HelpLocation location;
    const QString fromEnvironment = qEnvironmentVariable("BREVOLNT_HELP_DIR");
    if (!fromEnvironment.isEmpty()) {
        location.candidates.append(fromEnvironment);
    }
    // The ".." is resolved in the text: /opt/app/bin gives /opt/app/share/brevolnt/help.
    location.candidates.append(
        QDir::cleanPath(programFolder + QStringLiteral("/../share/brevolnt/help")));
    for (const QString& candidate : location.candidates) {
        if (QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("index.json")))) {
            location.folder = QDir(candidate).absolutePath();
            break;
        }
    }
    return location;
}

#pragma once

#include <QString>
#include <QStringList>

// Where the help topics were found, and every folder that was tried, so that a missing
// installation can be reported with the places it should be in.
struct HelpLocation {
    QString folder; // empty when no candidate holds a help index
    QStringList candidates;
};

// The help topics ship with the program. They are looked for, in this order, in the folder that
// BREVOLNT_HELP_DIR names, in share/brevolnt/help beside the program's bin folder (an installed
// program), and in the help folder of the source tree that a build tree was configured from.
HelpLocation LocateHelp(const QString& programFolder);

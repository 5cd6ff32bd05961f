#pragma once

#include <QString>

// Where the settings and data files live. A folder named by BREVOLNT_HOME holds everything;
// otherwise a brevolnt.ini beside the program makes a portable install that keeps everything
// there; otherwise the settings go to $XDG_CONFIG_HOME/brevolnt, the data files to
// $XDG_DATA_HOME/brevolnt, and the state (the session journal, the budget's warnings) to
// $XDG_STATE_HOME/brevolnt.
class DataLocations {
public:
    static DataLocations Resolve(const QString& programFolder);
    // Everything in one folder, as BREVOLNT_HOME or --home give it.
    static DataLocations InFolder(const QString& folder);

    QString SettingsPath() const;   // brevolnt.ini
    QString ServicesPath() const;   // brevolnt.sdf
    QString AppsPath() const;       // brevolnt.adf
    QString DefaultLogPath() const; // brevolnt.bvl
    QString JournalPath() const;    // brevolnt.session in the state folder
    // Where the journal was kept before the state folder: in the data folder.
    QString FormerJournalPath() const;
    // The budget's warnings: brevolnt.state in the state folder, or the settings file itself
    // where everything lives in one folder.
    QString StatePath() const;
    const QString& SettingsFolder() const { return settingsFolder_; }
    const QString& DataFolder() const { return dataFolder_; }

    // Creates the folders and the empty definition files that do not exist yet.
    // Returns false when one of them cannot be created.
    bool EnsureDefinitionFiles() const;

private:
    DataLocations(QString settingsFolder, QString dataFolder, QString stateFolder);

    QString settingsFolder_;
    QString dataFolder_;
    QString stateFolder_;
};

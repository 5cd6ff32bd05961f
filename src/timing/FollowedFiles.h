#pragma once

#include <QString>
#include <QTimer>
#include <functional>

class FileWatch;
class LogStore;
class RecordList;
class UserPrompts;

// What the following of the files asks of the windows. A link left empty: nothing to wait for,
// the log read again by the store alone, nobody told of new tariffs.
struct FollowedFilesLinks {
    // False while a dialog waits for the user: what it shows must not change under it, so the
    // files are looked at again a while later.
    std::function<bool()> mayReload;
    // Reads the log again through the standard window, which keeps its place in the list.
    std::function<void()> reloadLog;
    std::function<void()> tariffsReloaded;
};

// Follows the log with its volume file, the tariff file and the application file on disk: when
// another program (the batch front end's recost, an editor) has written one, it is read again, so
// that the windows show what the file holds and the next costing uses the tariffs as they now
// stand. The program's own saves leave each list with the file as it wrote it, so they are not read
// back. The notices of a write come in bursts: the files are looked at once the notices have
// settled for SettleMs.
class FollowedFiles {
public:
    static constexpr int SettleMs = 300;

    FollowedFiles(FileWatch& watch, LogStore& log, RecordList& serviceDefs,
                  const QString& servicesPath, RecordList& appDefs, const QString& appsPath,
                  UserPrompts& prompts, FollowedFilesLinks links, int settleMs = SettleMs);
    FollowedFiles(const FollowedFiles&) = delete;
    FollowedFiles& operator=(const FollowedFiles&) = delete;

    // Follows the log under its present name: after File New, Open and Save As.
    void FollowLogName();
    // Reads again every file changed on disk; an error is told through the prompts' Error and
    // the other files are still looked at.
    void ReloadChanged();
    bool Settling() const { return settle_.isActive(); }

private:
    FileWatch& watch_;
    LogStore& log_;
    RecordList& serviceDefs_;
    QString servicesPath_;
    RecordList& appDefs_;
    QString appsPath_;
    UserPrompts& prompts_;
    FollowedFilesLinks links_;
    QTimer settle_;
};

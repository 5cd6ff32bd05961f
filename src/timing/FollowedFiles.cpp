/*
 * Reads the followed files again after another program has changed them. A notice from the watch
 * starts the settle timer, whose timeout runs ReloadChanged; that asks each list whether its file
 * differs and loads only those that do.
 */
#include "timing/FollowedFiles.h"

#include "log/LogStore.h"
#include "platform/FileWatch.h"
#include "platform/UserPrompts.h"
#include "records/RecordList.h"
#include "timing/GuardedCall.h"

FollowedFiles::FollowedFiles(FileWatch& watch, LogStore& log, RecordList& serviceDefs,
                             const QString& servicesPath, RecordList& appDefs,
                             const QString& appsPath, UserPrompts& prompts,
                             FollowedFilesLinks links, int settleMs)
    : watch_(watch)
    , log_(log)
    , serviceDefs_(serviceDefs)
    , servicesPath_(servicesPath)
    , appDefs_(appDefs)
    , appsPath_(appsPath)
    , prompts_(prompts)
    , links_(std::move(links)) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    QObject::connect(&settle_, &QTimer::timeout, [this] { ReloadChanged(); });
    // Each notice puts the look off again, so a burst of them gives one.
    watch_.SetChangeHandler([this] { settle_.start(); });
    FollowLogName();
}

void FollowedFiles::FollowLogName() {
    watch_.Follow({log_.LogFileName(), servicesPath_, appsPath_, log_.Volumes().FileName()});
}

void FollowedFiles::ReloadChanged() {
    // A direct call may come while the timer runs; stopping it spares a second look.
    settle_.stop();
    // Putting the look off loses nothing, because FileChangedOnDisk and not the notice decides
    // what is read.
    if (links_.mayReload && !links_.mayReload()) {
        settle_.start();
        return;
    }
    FollowLogName();
    // Each file has its own guard, so an error in the tariffs does not keep the applications or
    // the log from being read.
    GuardedCall(prompts_, [this] {
        if (serviceDefs_.FileChangedOnDisk()) {
            serviceDefs_.LoadLines(servicesPath_);
            if (links_.tariffsReloaded) {
                links_.tariffsReloaded();
            }
        }
    });
    GuardedCall(prompts_, [this] {
        if (appDefs_.FileChangedOnDisk()) {
            appDefs_.LoadLines(appsPath_);
        }
    });
    GuardedCall(prompts_, [this] {
        if (log_.Lines().FileChangedOnDisk()) {
            if (links_.reloadLog) {
                links_.reloadLog();
            } else {
                // The volume file's own check is made only when the log file itself is unchanged.
                log_.ReloadLog();
            }
        } else if (log_.Volumes().Lines().FileChangedOnDisk()) {
            log_.ReloadVolumes();
        }
    });
}

#pragma once

#include "records/RecordList.h"

#include <QString>
#include <QtGlobal>

class ProgramLauncher;
class TimerView;
class UserPrompts;

// The application named on the command line: started once from AppDefs and watched, so that
// the program ends with it when no session is being timed and the timer window is shown.
//
// Command is split at its first blank into the program and its parameters; the program's text
// up to its last "/" is the folder it is started from, the rest its file. A program without a
// folder is looked up on PATH and runs in the present folder, as a shell would run it.
class Launcher {
public:
    Launcher(const RecordList& appDefs, ProgramLauncher& programs, UserPrompts& prompts);

    // Starts the application of appId (letters a to z compared as capitals) and watches it.
    // Throws ConversionError when its StartMode is not a whole number; nothing is started then.
    void LaunchApplication(const QString& appId);

    // The watch of a tick that finds no session running: an application that has ended closes
    // the timer window when it is shown, and is forgotten when it is not.
    void WatchLaunched(TimerView& view);

    // The process id of the watched application; 0 when nothing is watched.
    qint64 LaunchedInstance() const { return launchedInstance_; }
    void StopWatching() { launchedInstance_ = 0; }

private:
    const RecordList& appDefs_;
    ProgramLauncher& programs_;
    UserPrompts& prompts_;
    qint64 launchedInstance_ = 0;
};

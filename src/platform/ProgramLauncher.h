#pragma once

#include <QString>
#include <QtGlobal>

// The codes of a start that failed, numbered as the old shell's start service numbered them,
// so that "Error Code from ShellExecute was 2" still means a missing file.
namespace LaunchError {
enum : int {
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    OutOfMemory = 8,
    BadFormat = 11
};
}

struct LaunchResult {
    qint64 processId = 0; // more than 0 when the program was started
    int errorCode = 0;    // a LaunchError code when it was not
};

// Starts the user's programs and tells whether they still run. A started program is detached:
// it outlives this program and is never waited for.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts file with the parameters, split into words like a shell splits them, with folder as
    // its working directory. A file in a folder is that folder's file; without a folder, a bare
    // name is looked up on PATH and the working directory is the present one.
    virtual LaunchResult Start(const QString& file, const QString& parameters,
                               const QString& folder) = 0;
    virtual bool IsRunning(qint64 processId) = 0;
};

class DetachedProgramLauncher final : public ProgramLauncher {
public:
    LaunchResult Start(const QString& file, const QString& parameters,
                       const QString& folder) override;
    bool IsRunning(qint64 processId) override;
};

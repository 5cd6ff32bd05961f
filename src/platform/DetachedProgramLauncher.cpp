#include "platform/ProgramLauncher.h"
#include "platform/ShellWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The old codes from what the file system says about the program before it is started; 0 when
// it is there and may be executed.
int CheckProgram(const QString& program) {
    const QByteArray path = QFile::encodeName(program);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        switch (errno) {
        case ENOENT:
            return QFileInfo(program).dir().exists() ? LaunchError::FileNotFound
                                                     : LaunchError::PathNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return LaunchError::PathNotFound;
        case ENOMEM:
            return LaunchError::OutOfMemory;
        default:
            return LaunchError::AccessDenied;
        }
    }
    if (S_ISDIR(info.st_mode) || ::access(path.constData(), X_OK) != 0) {
        return LaunchError::AccessDenied;
    }
    return 0;
}

// The state letter of /proc/<pid>/stat: it follows the command name, which is in parentheses
// and may itself hold blanks and parentheses.
char ProcessState(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return '?';
    }
    const QByteArray line = stat.readLine();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : '?';
}

} // namespace

LaunchResult DetachedProgramLauncher::Start(const QString& file, const QString& parameters,
                                            const QString& folder) {
    QString program;
    QString workingDirectory;
    if (folder.isEmpty()) {
        program = file.contains(u'/') ? file : QStandardPaths::findExecutable(file);
        if (file.isEmpty() || program.isEmpty()) {
            return {0, LaunchError::FileNotFound};
        }
    } else {
        const QFileInfo directory(folder);
        if (!directory.isDir()) {
            return {0, LaunchError::PathNotFound};
        }
        workingDirectory = directory.absoluteFilePath();
        program = QDir(workingDirectory).absoluteFilePath(file);
    }
    if (const int problem = CheckProgram(program); problem != 0) {
        return {0, problem};
    }
    qint64 processId = 0;
    if (!QProcess::startDetached(program, SplitShellWords(parameters), workingDirectory,
                                 &processId)) {
        // The file is there and may be executed, so the system refused what it holds: a
        // script without #! or a program for another machine.
        return {0, LaunchError::BadFormat};
    }
    return {processId, 0};
}

bool DetachedProgramLauncher::IsRunning(qint64 processId) {
    if (processId <= 0 || processId > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    const auto pid = static_cast<pid_t>(processId);
    // A program that is our own child stays a zombie until we reap it; a detached start makes
    // it init's child, which reaps it.
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
        return false;
    }
    return ::kill(pid, 0) == 0 && ProcessState(pid) != 'Z';
}

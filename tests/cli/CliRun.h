#pragma once

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// What one run of the real brevolnt-cli gave.
struct CliResult {
    int status = -1;
    QString out;
    QString err;
};

// Runs brevolnt-cli on the files of home, from home as its working folder. The chart command
// starts a GUI application, which wants a runtime folder of its own and says so on standard
// error when the environment names none, so every run gets one. extra adds to the environment.
inline CliResult RunCli(const TempHome& home, const QStringList& arguments,
                        const QProcessEnvironment& extra = {}) {
    const QString runtime = home.Path(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(extra);
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.setWorkingDirectory(home.Path(QString()));
    cli.start(QStringLiteral(BREVOLNT_CLI),
              QStringList{QStringLiteral("--home"), home.Path(QString())} + arguments);
    if (!cli.waitForFinished(30000)) {
        return {};
    }
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

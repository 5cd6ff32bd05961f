#include "CommandLine.h"
#include "PlatformStart.h"
#include "platform/DataLocations.h"
#include "platform/FileLock.h"
#include "platform/InstanceChannel.h"
#include "platform/TerminationSignals.h"
#include "platform/Utf8Locale.h"
#include "ui/ProgramWindows.h"

#include <QApplication>
#include <QScopeGuard>
#include <memory>
#include <optional>

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered = AnswerWithoutWindows(argc, argv)) {
        return *answered;
    }
    SettleUtf8Locale();
    LeaveSilentSessionBus();
    PreferXOnWayland(argc, argv);
    const std::unique_ptr<QApplication> app = MakeApplication(argc, argv);
    // From the start on, so that a request to end waits for the event loop or the box open then.
    TerminationSignals termination;
    QApplication::setApplicationName(QStringLiteral("brevolnt"));
    QApplication::setApplicationVersion(QStringLiteral(BREVOLNT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("brevolnt"));
    // The timer window's end ends the program, also while the standard window is shown.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString programFolder = QApplication::applicationDirPath();
    const DataLocations locations = DataLocations::Resolve(programFolder);
    QStringList parameters = QApplication::arguments();
    parameters.removeFirst();
    const std::optional<HandOffWindow> window = TakeWindowOption(parameters);
    if (const std::optional<int> refused = RefuseUnknownOptions(parameters)) {
        return *refused;
    }

    // After the windows have gone, so that no save of theirs comes after it; a crash leaves the
    // lock files, which hold nothing.
    const auto removeLocks = qScopeGuard(RemoveLockFilesMade);
    ProgramWindows windows(locations, programFolder);
    // Before anything can show a box: a request to end that arrives while a start-up message
    // waits ends the program there.
    QObject::connect(&termination, &TerminationSignals::Received, app.get(),
                     [&windows] { windows.EndWithoutAsking(); });
    // The role is claimed before the creation steps, which may show a box: a copy started while
    // that box waits hands off to this one instead of taking the role.
    if (window) {
        windows.AskWindow(*window);
    }
    InstanceChannel channel(InstanceChannel::DefaultName(locations.DataFolder()));
    windows.ClaimRole(channel);
    windows.FormCreate(parameters);
    if (windows.Ending() || !windows.Start(channel)) {
        return windows.ExitCode();
    }
    return QApplication::exec();
}

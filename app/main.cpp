#include "platform/DataLocations.h"
#include "platform/InstanceChannel.h"
#include "platform/SessionBusProbe.h"
#include "platform/TerminationSignals.h"
#include "platform/Utf8Locale.h"
#include "ui/ProgramWindows.h"

#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "Usage: brevolnt [SERVICE-ID [APPLICATION-ID]]\n"
    "Times dial-up online sessions and keeps a costed log of them.\n"
    "\n"
    "  SERVICE-ID      the service id to time with, taken in capitals\n"
    "  APPLICATION-ID  an application of Configure > Application Details to start\n"
    "  --help          show this help and end\n"
    "  --version       show the version and end\n"
    "\n"
    "When Brevolant already runs, a second copy hands its service to the first and ends.\n";

// --help and --version are answered before any window system is asked for, so that they work
// without a display; anything else is the command line of the windows.
std::optional<int> AnswerWithoutWindows(int argc, char* argv[]) {
    if (argc != 2) {
        return std::nullopt;
    }
    const std::string_view option(argv[1]);
    if (option == "--help") {
        std::fwrite(Usage.data(), 1, Usage.size(), stdout);
        return 0;
    }
    if (option == "--version") {
        std::printf("brevolnt %s\n", BREVOLNT_VERSION);
        return 0;
    }
    return std::nullopt;
}

// Long enough for any bus that works to answer, short enough not to be seen at the start.
constexpr int SessionBusDeadlineMs = 200;

// A session bus that takes connections and never answers would hold the first window (through
// Qt's accessibility bridge) and every note to the desktop for the bus library's timeout, 25 s
// a call. The program then goes without the bus, and says so. Asked before the application is
// made, which may use the bus already.
void LeaveSilentSessionBus() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (SessionBusAnswers(address, qgetenv("XDG_RUNTIME_DIR"), SessionBusDeadlineMs)) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qWarning("The session bus %s does not answer: Brevolant runs without it, with no desktop "
             "notes and no accessibility bridge.",
             address.isEmpty() ? "of the runtime folder" : address.constData());
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered = AnswerWithoutWindows(argc, argv)) {
        return *answered;
    }
    SettleUtf8Locale();
    LeaveSilentSessionBus();
    QApplication app(argc, argv);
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

    ProgramWindows windows(locations, programFolder);
    // Before anything can show a box: a request to end that arrives while a start-up message
    // waits ends the program there.
    QObject::connect(&termination, &TerminationSignals::Received, &app,
                     [&windows] { windows.EndWithoutAsking(); });
    // The role is claimed before the creation steps, which may show a box: a copy started while
    // that box waits hands off to this one instead of taking the role.
    InstanceChannel channel(InstanceChannel::DefaultName(locations.DataFolder()));
    windows.ClaimRole(channel);
    windows.FormCreate(parameters);
    if (windows.Ending() || !windows.Start(channel)) {
        return windows.ExitCode();
    }
    return QApplication::exec();
}

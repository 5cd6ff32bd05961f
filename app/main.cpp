#include "platform/DataLocations.h"
#include "platform/InstanceChannel.h"
#include "platform/TerminationSignals.h"
#include "ui/ProgramWindows.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // From the start on, so that a request to end waits for the event loop or the box open then.
    TerminationSignals termination;
    QApplication::setApplicationName(QStringLiteral("brevolnt"));
    QApplication::setApplicationVersion(QStringLiteral(BREVOLNT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("brevolnt"));
    // An installed icon theme may restyle the icon; a build tree or a portable install has none.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("brevolnt"), QIcon(QStringLiteral(":/brevolnt.svg"))));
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
    windows.FormCreate(parameters);
    InstanceChannel channel(InstanceChannel::DefaultName(locations.DataFolder()));
    if (windows.Ending() || !windows.Start(channel)) {
        return 0;
    }
    return QApplication::exec();
}

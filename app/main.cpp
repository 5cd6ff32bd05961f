#include "platform/DataLocations.h"
#include "platform/InstanceChannel.h"
#include "ui/ProgramWindows.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brevolnt"));
    QApplication::setApplicationDisplayName(QStringLiteral("Brevolant"));
    QApplication::setApplicationVersion(QStringLiteral(BREVOLNT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("brevolnt"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brevolnt.svg")));
    // The timer window's end ends the program, also while the standard window is shown.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString programFolder = QApplication::applicationDirPath();
    const DataLocations locations = DataLocations::Resolve(programFolder);
    QStringList parameters = QApplication::arguments();
    parameters.removeFirst();

    ProgramWindows windows(locations, programFolder);
    windows.FormCreate(parameters);
    InstanceChannel channel;
    if (!windows.Start(channel)) {
        return 0;
    }
    return QApplication::exec();
}

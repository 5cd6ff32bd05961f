// From the launch of the program to its timer bar on screen, on to the log loaded and totalled
// behind it, and on to the standard window made over that log as its first opening makes it.
// bench_bare_window is its yardstick. The program's start is that of main(): the timer window,
// its core and the hand-off channel.
// Usage: bench_startup FOLDER LAUNCH_NS
// FOLDER holds brevolnt.ini, brevolnt.sdf and brevolnt.bvl. LAUNCH_NS is the wall clock in
// nanoseconds since the epoch when the caller started this process (date +%s%N), so that
// loading the program and its libraries counts too.

#include "FirstPaint.h"
#include "ProgramWindowsUnderTest.h"
#include "platform/DataLocations.h"
#include "platform/InstanceChannel.h"
#include "records/RecordList.h"
#include "timing/ProgramCore.h"
#include "ui/timerbar/TTimerForm.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

int Program(const QString& folder, qint64 launchNs) {
    std::printf("application made: %.1f ms after launch\n", MsSince(launchNs));
    ProgramWindowsUnderTest windows(DataLocations::InFolder(folder), folder);
    std::printf("windows made: %.1f ms after launch\n", MsSince(launchNs));
    // The log is read and totalled in one step after the bar's first paint; the standard window
    // is then made over it as the bar's switch makes it.
    const RecordList& log = windows.Core().Parts().logLines;
    QTimer loaded;
    QObject::connect(&loaded, &QTimer::timeout, qApp, [&windows, &loaded, &log, launchNs] {
        if (log.Count() == 0) {
            return;
        }
        loaded.stop();
        std::printf("log of %d records loaded and totalled: %.1f ms after launch\n", log.Count(),
                    MsSince(launchNs));
        windows.Main();
        std::printf("standard window made over it: %.1f ms after launch\n", MsSince(launchNs));
        QTimer::singleShot(0, qApp, [&windows] {
            windows.EndWithoutAsking();
            QCoreApplication::quit();
        });
    });
    const FirstPaint painted(windows.Timer(), [launchNs, &loaded] {
        std::printf("timer bar on screen: %.1f ms after launch\n", MsSince(launchNs));
        loaded.start(0);
    });
    windows.FormCreate({});
    std::printf("windows created: %.1f ms after launch\n", MsSince(launchNs));
    InstanceChannel channel(InstanceChannel::DefaultName(folder));
    if (!windows.Start(channel)) {
        std::fprintf(stderr, "another copy runs with the same data folder\n");
        return 1;
    }
    std::printf("started: %.1f ms after launch\n", MsSince(launchNs));
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: bench_startup FOLDER LAUNCH_NS\n");
        return 2;
    }
    return Program(arguments.at(1), arguments.at(2).toLongLong());
}

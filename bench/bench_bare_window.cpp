// The yardstick of the program's start: from the launch of a program that links Qt Widgets and
// nothing else to the first paint of a bare window of the timer bar's size; with --text, of the
// same window showing one line of text, which is what every start of a program that shows text
// costs beyond a bare window: the system's fonts found and one of them loaded.
// Usage: bench_bare_window LAUNCH_NS [--text]. LAUNCH_NS is the wall clock in nanoseconds since
// the epoch when the caller started this process (date +%s%N), so that loading the program and
// Qt counts too.

#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool text = arguments.size() == 3 && arguments.at(2) == QStringLiteral("--text");
    if (arguments.size() != 2 && !text) {
        std::fprintf(stderr, "usage: bench_bare_window LAUNCH_NS [--text]\n");
        return 2;
    }
    const qint64 launchNs = arguments.at(1).toLongLong();
    std::printf("application made: %.1f ms after launch\n", MsSince(launchNs));
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.resize(330, 26);
    if (text) {
        auto* line = new QLabel(QStringLiteral("00:00:00"), &window);
        line->move(184, 4);
    }
    const FirstPaint painted(window, [launchNs] {
        std::printf("bare window on screen: %.1f ms after launch\n", MsSince(launchNs));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    window.show();
    return QApplication::exec();
}

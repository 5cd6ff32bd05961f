#include "ListeningSocket.h"
#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// A Wayland compositor without a screen, with XWayland when asked for, for one test.
class HeadlessCompositor {
public:
    static QString Program() { return QStandardPaths::findExecutable(u"weston"_s); }

    // Empty when it runs; why not otherwise.
    QString Start(const QString& folder, bool xwayland) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = folder + u"/wayland-test"_s;
        const QString log = folder + u"/weston.log"_s;
        QStringList arguments{u"--backend=headless-backend.so"_s, u"--socket=wayland-test"_s,
                              u"--log="_s + log};
        if (xwayland) {
            arguments << u"--xwayland"_s;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_RUNTIME_DIR"_s, folder);
        process_.setProcessEnvironment(environment);
        process_.start(Program(), arguments);
        if (!process_.waitForStarted()) {
            return u"weston does not start"_s;
        }
        // XWayland names its display in the log once it listens; the socket comes before.
        constexpr QByteArrayView Listening = "listening on display ";
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            QFile file(log);
            const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            const qsizetype at = text.indexOf(Listening);
            if (QFile::exists(socket_) && (!xwayland || at >= 0)) {
                if (xwayland) {
                    display_ = QString::fromLatin1(
                        text.mid(at + Listening.size()).split('\n').first().trimmed());
                }
                return {};
            }
            QTest::qWait(100);
        }
        return u"weston did not come up: "_s + log;
    }
    ~HeadlessCompositor() {
        process_.terminate();
        process_.waitForFinished();
    }

    const QString& Socket() const { return socket_; }
    const QString& Display() const { return display_; }

private:
    QProcess process_;
    QString socket_;
    QString display_;
};

// Under the sanitizers, for the libraries of a desktop platform. The keyboard library of the
// X11 and Wayland platforms hands strndup a counted name without a terminating NUL, which is
// sound, and which the strict string checks take for an over-read. On Wayland the client
// library and the graphics driver it loads keep allocations until the process ends, so the leak
// check is left to the process tests on the other platforms.
void ForDesktopLibraries(QProcessEnvironment& environment, bool wayland) {
    if (environment.contains(u"ASAN_OPTIONS"_s)) {
        environment.insert(u"ASAN_OPTIONS"_s, environment.value(u"ASAN_OPTIONS"_s) +
                                                  u":strict_string_checks=0"_s +
                                                  (wayland ? u":detect_leaks=0"_s : QString()));
    }
}

// Starts the program; once it listens for later copies and settleMs more have passed, ends it
// from outside. Gives what it said on standard error and its exit status; a program that ends
// by itself before it listens fails the test, with what it said.
void RunUntilListening(const ProgramRun& run, const QProcessEnvironment& environment, int settleMs,
                       QString& said, int& status) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BREVOLNT_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // A start that waits on something, as on a silent bus, takes far longer than this.
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening() || program.state() == QProcess::NotRunning, 20000);
    if (program.state() != QProcess::Running) {
        QFAIL(program.readAllStandardError().right(4000).constData());
    }
    QTest::qWait(settleMs);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    said = QString::fromUtf8(program.readAllStandardError());
    status = program.exitCode();
}

} // namespace

class TestProgramDesktop : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void failedStartsSayWhyInALine_data();
    void failedStartsSayWhyInALine();
    void startsAtOnceWithASilentSessionBus();
    void platformOnAWaylandDesktop_data();
    void platformOnAWaylandDesktop();
};

void TestProgramDesktop::helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("help") << QStringLiteral("--help")
                          << QStringLiteral("Usage: brevolnt [SERVICE-ID [APPLICATION-ID]]");
    QTest::newRow("version") << QStringLiteral("--version")
                             << QStringLiteral("brevolnt " BREVOLNT_VERSION);
    QTest::newRow("short help") << QStringLiteral("-h")
                                << QStringLiteral("Usage: brevolnt [SERVICE-ID [APPLICATION-ID]]");
}

void TestProgramDesktop::failedStartsSayWhyInALine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display"); // empty: the offscreen platform
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("an option it does not know")
        << QStringList{QStringLiteral("--bogus")} << QString() << 2
        << QStringLiteral("brevolnt: unknown option --bogus; see brevolnt --help");
    QTest::newRow("a display that is not there")
        << QStringList() << QStringLiteral(":999") << 1
        << QStringLiteral("brevolnt: cannot connect to a display");
    QTest::newRow("no display named") << QStringList() << QString(u"none"_s) << 1
                                      << QStringLiteral("brevolnt: cannot connect to a display");
}

// A script or a desktop entry that starts the program wrongly gets one line and an exit status
// that says which way, and no start-up runs.
void TestProgramDesktop::failedStartsSayWhyInALine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(int, status);
    QFETCH(QString, said);
    const ProgramRun run;
    const QByteArray settings = run.SettingsFile();
    QProcessEnvironment environment = run.Environment();
    if (!display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        if (display != u"none"_s) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BREVOLNT_PROGRAM), arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), said + u'\n');
    QCOMPARE(run.SettingsFile(), settings);
}

void TestProgramDesktop::helpAndVersionNeedNoDisplay() {
    QFETCH(QString, option);
    QFETCH(QString, firstLine);
    const ProgramRun run;
    const QByteArray settings = run.SettingsFile();
    QProcessEnvironment environment = run.Environment();
    // A display server that is not there: the program must not need one to answer.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BREVOLNT_PROGRAM), {option});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).section(u'\n', 0, 0), firstLine);
    // No start-up ran: its end would have written the settings.
    QCOMPARE(run.SettingsFile(), settings);
}

// On a display of its own (the accessibility bridge of an X11 window uses the session bus),
// with a session bus that takes connections and never answers: the program goes without the
// bus, says so, and starts as it does without one.
void TestProgramDesktop::startsAtOnceWithASilentSessionBus() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        QSKIP("Xvfb is not installed");
    }
    ProgramRun run;
    // The server writes its display's number on its standard output once it takes clients; its
    // warnings go to the standard error.
    QProcess display;
    display.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(display.waitForStarted());
    const auto endDisplay = qScopeGuard([&display] {
        display.terminate();
        display.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), 20000);
    const QString number = QString::fromLatin1(display.readLine()).trimmed();
    bool numbered = false;
    number.toUInt(&numbered);
    QVERIFY2(numbered, qPrintable(number));

    const QString bus = run.Path(QStringLiteral("silent-bus"));
    const Descriptor silentBus = ListeningSocket(bus);
    QVERIFY(silentBus.Valid());

    QProcessEnvironment environment = run.Environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), u':' + number);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), u"unix:path=" + bus);
    ForDesktopLibraries(environment, false);
    // A start that waits on the bus takes 25 s a call before it listens for later copies.
    QString said;
    int status = -1;
    RunUntilListening(run, environment, 0, said, status);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(status, 0);
    QVERIFY(said.contains(u"The session bus unix:path=" + bus + u" does not answer"));
}

void TestProgramDesktop::platformOnAWaylandDesktop_data() {
    QTest::addColumn<bool>("xwayland");
    QTest::addColumn<QString>("chosen"); // QT_QPA_PLATFORM; empty: none
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("told");
    QTest::newRow("XWayland there") << true << QString() << u"platforms/libqxcb.so"_s << false;
    QTest::newRow("Wayland alone") << false << QString() << u"platforms/libqwayland"_s << true;
    QTest::newRow("Wayland chosen, XWayland there")
        << true << u"wayland"_s << u"platforms/libqwayland"_s << true;
}

// A Wayland client can neither place its window nor keep it above others: on X through XWayland
// the bar can, unless the user chose Wayland. Natively on Wayland the first start says so, once.
void TestProgramDesktop::platformOnAWaylandDesktop() {
    QFETCH(bool, xwayland);
    QFETCH(QString, chosen);
    QFETCH(QString, plugin);
    QFETCH(bool, told);
    ProgramRun run;
    if (HeadlessCompositor::Program().isEmpty()) {
        QSKIP("weston is not installed");
    }
    HeadlessCompositor compositor;
    const QString why = compositor.Start(run.Path(u"compositor"_s), xwayland);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QProcessEnvironment environment = run.Environment();
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    if (!chosen.isEmpty()) {
        environment.insert(u"QT_QPA_PLATFORM"_s, chosen);
    }
    environment.insert(u"WAYLAND_DISPLAY"_s, compositor.Socket());
    environment.insert(u"XDG_SESSION_TYPE"_s, u"wayland"_s);
    if (xwayland) {
        environment.insert(u"DISPLAY"_s, compositor.Display());
    }
    // The plugins that the program loads are told on its standard error.
    environment.insert(u"QT_DEBUG_PLUGINS"_s, u"1"_s);
    ForDesktopLibraries(environment, plugin.contains(u"wayland"_s));
    // The notice comes once the log is loaded, a moment after the program listens.
    QString said;
    int status = -1;
    RunUntilListening(run, environment, 1000, said, status);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY2(status == 0, qPrintable(said.right(3000)));
    const QStringList loaded = said.split(u'\n').filter(u"loaded library"_s);
    QVERIFY2(!loaded.filter(plugin).isEmpty(), qPrintable(loaded.join(u'\n')));
    QCOMPARE(run.SettingsFile().contains("CompositorNotice=1"), told);
}

QTEST_GUILESS_MAIN(TestProgramDesktop)
#include "test_program_desktop.moc"

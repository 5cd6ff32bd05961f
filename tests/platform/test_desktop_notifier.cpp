/*
 * Sends notifications through DesktopNotifier over a private D-Bus session bus, so the user's own
 * desktop is not involved. initTestCase starts the bus and puts its address in the environment
 * before the first use of sessionBus(), which keeps its connection for the rest of the process. Qt
 * Test runs the slots in the order of their declaration, and the tests need that: the first one
 * wants a bus without a notification service, the second starts the mock daemon, which stays until
 * cleanupTestCase.
 */
#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The system's own interpreter, which Debian's mock daemon is installed for.
const QString SystemPython = u"/usr/bin/python3"_s;

} // namespace

// The notifications against a session bus of the test's own, with and without a mock
// notification daemon on it.
class TestDesktopNotifier : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noServiceIsNoError();
    void notifiesTheDaemon();

private:
    QTemporaryDir dir_;
    QProcess bus_;
    QProcess daemon_;
};

void TestDesktopNotifier::initTestCase() {
    const QString dbusDaemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    if (dbusDaemon.isEmpty()) {
        // A skip in initTestCase skips the test functions too, since none can run without the bus.
        QSKIP("dbus-daemon is not installed");
    }
    // With --nofork the daemon stays the direct child of bus_, so cleanupTestCase can kill it;
    // --print-address=1 writes the address to standard output, where readLine() picks it up.
    bus_.start(dbusDaemon, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    QVERIFY(bus_.waitForReadyRead(10000));
    const QByteArray address = bus_.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Before anything in the process opens the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestDesktopNotifier::cleanupTestCase() {
    // The mock daemon goes first, while the bus it is connected to still runs.
    for (QProcess* process : {&daemon_, &bus_}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
}

void TestDesktopNotifier::noServiceIsNoError() {
    DesktopNotifier notifier;
    notifier.Notify(u"Monthly budget spent"_s, u"All services: 10.50 of 10.00 this month."_s);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestDesktopNotifier::notifiesTheDaemon() {
    // execute() returns the exit code, or a negative value when the interpreter cannot be run, so
    // anything but 0 means the module cannot be used.
    if (!QFile::exists(SystemPython) ||
        QProcess::execute(SystemPython, {u"-c"_s, u"import dbusmock"_s}) != 0) {
        QSKIP("python3-dbusmock is not installed");
    }
    const QString log = dir_.filePath(u"calls.log"_s);
    daemon_.start(SystemPython, {u"-m"_s, u"dbusmock"_s, u"--session"_s, u"-t"_s,
                                 u"notification_daemon"_s, u"-l"_s, log});
    QVERIFY(daemon_.waitForStarted());
    // A started process has not necessarily claimed its bus name yet; a notification sent before
    // that could miss it.
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                 u"org.freedesktop.Notifications"_s),
                             20000);
    DesktopNotifier notifier;
    notifier.Notify(u"Session ended"_s, u"NET: 00:42:10, 03.15"_s);
    // Opens the file anew on each poll and gives an empty string while it does not exist yet.
    const auto logged = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(logged().contains(u"Notify"_s), 20000);
    QVERIFY2(logged().contains(u"\"Brevolant\""_s), qPrintable(logged()));
    // Title and text must stand side by side in the logged call, in this order.
    QVERIFY2(logged().contains(u"\"Session ended\" \"NET: 00:42:10, 03.15\""_s),
             qPrintable(logged()));
}

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "test_desktop_notifier.moc"

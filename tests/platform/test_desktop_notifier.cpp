/*
 * Sends notifications over a private D-Bus session bus and reads back what a mock daemon logged of
 * them. initTestCase() starts the bus and exports its address; StartDaemon() adds the daemon when
 * a test first needs it, and it then stays for the later ones. The daemon is a separate process,
 * so the tests poll its log file instead of expecting a call to show at once.
 */
#include "FakeVolumeUse.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "platform/DesktopNotifier.h"
#include "timing/BudgetWatch.h"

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
    // Has to stay ahead of the tests that call StartDaemon(): slots run in the order declared, and
    // the daemon is not taken off the bus between tests.
    void noServiceIsNoError();
    void notifiesTheDaemon();
    void capWarningReachesTheDaemon();

private:
    // Starts the mock daemon once, or skips the test where it cannot run.
    bool StartDaemon();
    QString Logged() const;

    QTemporaryDir dir_;
    QProcess bus_;
    QProcess daemon_;
};

void TestDesktopNotifier::initTestCase() {
    const QString dbusDaemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    if (dbusDaemon.isEmpty()) {
        // A skip in initTestCase() skips all the tests of the class.
        QSKIP("dbus-daemon is not installed");
    }
    // Without forking, the bus stays the child that cleanupTestCase() can kill; its address comes
    // on standard output, read below.
    bus_.start(dbusDaemon, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    QVERIFY(bus_.waitForReadyRead(10000));
    const QByteArray address = bus_.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Before anything in the process opens the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestDesktopNotifier::cleanupTestCase() {
    // The daemon goes before the bus it is connected to; a process that was never started is
    // passed over.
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

bool TestDesktopNotifier::StartDaemon() {
    if (daemon_.state() != QProcess::NotRunning) {
        return true;
    }
    // The import is tried in a run of its own, so a missing module gives a skip at once and not a
    // wait for a service that never appears.
    if (!QFile::exists(SystemPython) ||
        QProcess::execute(SystemPython, {u"-c"_s, u"import dbusmock"_s}) != 0) {
        return false;
    }
    daemon_.start(SystemPython, {u"-m"_s, u"dbusmock"_s, u"--session"_s, u"-t"_s,
                                 u"notification_daemon"_s, u"-l"_s, dir_.filePath(u"calls.log"_s)});
    if (!daemon_.waitForStarted()) {
        return false;
    }
    // A started process is not yet a service, so this waits up to 20 seconds for the name to be
    // taken on the bus.
    return QTest::qWaitFor(
        [] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                u"org.freedesktop.Notifications"_s);
        },
        20000);
}

QString TestDesktopNotifier::Logged() const {
    QFile file(dir_.filePath(u"calls.log"_s));
    // Until the daemon has made the file this gives an empty string, and a polling caller just
    // tries again.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestDesktopNotifier::notifiesTheDaemon() {
    if (!StartDaemon()) {
        QSKIP("python3-dbusmock is not installed");
    }
    DesktopNotifier notifier;
    notifier.Notify(u"Session ended"_s, u"NET: 00:42:10, 03.15"_s);
    QTRY_VERIFY_WITH_TIMEOUT(Logged().contains(u"Notify"_s), 20000);
    QVERIFY2(Logged().contains(u"\"Brevolant\""_s), qPrintable(Logged()));
    QVERIFY2(Logged().contains(u"\"Session ended\" \"NET: 00:42:10, 03.15\""_s),
             qPrintable(Logged()));
}

// A volume cap's warning, from the budget's watch of a running session, reaches the daemon.
void TestDesktopNotifier::capWarningReachesTheDaemon() {
    if (!StartDaemon()) {
        QSKIP("python3-dbusmock is not installed");
    }
    TempHome home;
    const DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    Settings settings(locations);
    // The cap is 2 GiB, and the warning expected below counts it against all services.
    settings.SetBudget(QString(), {0, 0, quint64{2} << 30});
    const RecordList log;
    const RecordList services{RecordList::Order::Sorted};
    ManualClock clock;
    FakeVolumeUse volumes;
    volumes.sessions = {{Moment{QDate(2026, 12, 2), QTime(9, 0)}, u"NET"_s, quint64{3} << 29}};
    DesktopNotifier notifier;
    BudgetWatch watch(log, services, settings, clock, notifier, &volumes);
    // The earlier session's 1.5 GiB is 75 % of the cap; 150 MiB more makes 1686 of 2048 MiB, about
    // 82 %, which is past the 80 % mark but below the cap.
    QCOMPARE(watch.Update(u"NET"_s, 0, 0, quint64{150} << 20), BudgetLevel::Near);
    // Waits for this warning's own text, since the log may already hold the call made by
    // notifiesTheDaemon().
    QTRY_VERIFY_WITH_TIMEOUT(Logged().contains(u"80 % of the monthly budget spent"_s), 20000);
    QVERIFY2(Logged().contains(u"\"80 % of the monthly budget spent\" \"All services: 1.6 GiB "
                               "of 2.0 GiB this month.\""_s),
             qPrintable(Logged()));
}

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "test_desktop_notifier.moc"

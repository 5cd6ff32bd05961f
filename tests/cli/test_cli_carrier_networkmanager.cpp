/*
 * Runs the carrier command against a mocked NetworkManager, once for a single answer and once with
 * --watch. Each test starts its own mock, adds the connection Phone and writes settings that
 * choose it; StartCli() then gives the program the environment of that mock, so the machine's real
 * network plays no part. The tests are skipped where the mock cannot run.
 */
#include "MockedNetworkManager.h"
#include "TempHome.h"

#include <QProcess>
#include <QTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The [Connections] section gives Phone the id WEB, which is where the answer "Phone as WEB" comes
// from.
const QByteArray PhoneSettings =
    "[Modem]\nPort=2\nMethod=networkmanager\nConnection=Phone\n[Connections]\nPhone=WEB\n";

// Returns without waiting, so the caller must keep cli, manager and home alive until the program
// has ended. The options go after the command name.
void StartCli(QProcess& cli, const MockedNetworkManager& manager, const TempHome& home,
              const QStringList& options = {}) {
    QProcessEnvironment environment = manager.Environment();
    environment.insert(u"LC_ALL"_s, u"C"_s);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(BREVOLNT_CLI),
              QStringList{u"--home"_s, home.Path(QString()), u"carrier"_s} + options);
}

} // namespace

// brevolnt-cli carrier over NetworkManager mocked on a private system bus.
class TestCliCarrierNetworkManager : public QObject {
    Q_OBJECT

private slots:
    void init();
    void carrierOnce_data();
    void carrierOnce();
    void watchPrintsEachChange();
};

// Qt Test calls this before each test and each row; a skip here keeps the test body from running.
void TestCliCarrierNetworkManager::init() {
    if (const QString reason = MockedNetworkManager::Unavailable(); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
}

void TestCliCarrierNetworkManager::carrierOnce_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("expected");
    const QString head = u"Method: networkmanager\nConnection: Phone\n"_s;
    QTest::newRow("up, with its own id")
        << true << true << head + u"Carrier: yes, Phone as WEB\n"_s;
    QTest::newRow("down") << true << false << head + u"Carrier: no\n"_s;
    QTest::newRow("NetworkManager missing")
        << false << false << head + u"Carrier: no\nProblem: NetworkManager is not running\n"_s;
}

void TestCliCarrierNetworkManager::carrierOnce() {
    QFETCH(bool, running);
    QFETCH(bool, up);
    QFETCH(QString, expected);
    MockedNetworkManager manager;
    // StartBus() gives a bus without NetworkManager on it, so the program can connect but finds
    // nobody to ask.
    QVERIFY(running ? manager.Start() : manager.StartBus());
    if (running) {
        const QString phone = manager.AddConnection(u"Phone"_s, u"5f1e-0002"_s);
        if (up) {
            // An empty string from Activate() means that the connection did not come up.
            QVERIFY(!manager.Activate(phone, u"phone"_s).isEmpty());
        }
    }
    TempHome home;
    home.Write(u"brevolnt.ini"_s, PhoneSettings);
    QProcess cli;
    StartCli(cli, manager, home);
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), expected);
}

// A line at once, then one at each change, until interrupted.
void TestCliCarrierNetworkManager::watchPrintsEachChange() {
    MockedNetworkManager manager;
    QVERIFY(manager.Start());
    const QString phone = manager.AddConnection(u"Phone"_s, u"5f1e-0002"_s);
    TempHome home;
    home.Write(u"brevolnt.ini"_s, PhoneSettings);
    QProcess cli;
    StartCli(cli, manager, home, {u"--watch"_s});
    QByteArray said;
    // Output already read is not given again, so it is gathered in said. Counting line ends keeps
    // a half-written line from passing for a whole one.
    const auto saidLines = [&cli, &said](int count) {
        said += cli.readAllStandardOutput();
        return said.count('\n') >= count;
    };
    // Each wait must come before the next change. If Phone were activated before the first three
    // lines are out, the program could start with the carrier already up and never print the first
    // "Carrier: no".
    QTRY_VERIFY_WITH_TIMEOUT(saidLines(3), 20000);
    const QString active = manager.Activate(phone, u"phone"_s);
    QTRY_VERIFY_WITH_TIMEOUT(saidLines(4), 20000);
    manager.Deactivate(active);
    QTRY_VERIFY_WITH_TIMEOUT(saidLines(5), 20000);
    // The watch does not end by itself, so it is interrupted as from a terminal.
    QCOMPARE(::kill(static_cast<pid_t>(cli.processId()), SIGINT), 0);
    QVERIFY(cli.waitForFinished(10000));
    // Picks up anything printed after the last wait, so that the comparison also fails on a line
    // too many.
    said += cli.readAllStandardOutput();
    QCOMPARE(said, QByteArray("Method: networkmanager\nConnection: Phone\nCarrier: no\n"
                              "Carrier: yes, Phone as WEB\nCarrier: no\n"));
}

QTEST_GUILESS_MAIN(TestCliCarrierNetworkManager)
#include "test_cli_carrier_networkmanager.moc"

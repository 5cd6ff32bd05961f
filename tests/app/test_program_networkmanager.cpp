/*
 * Runs the real program as a child process with NetworkManager as its carrier, and judges it from
 * outside by its journal, its log and its standard error. Most tests bring up the mocked bus
 * first, since the program gets its environment from it, then start the program through
 * NetworkManagerRun and wait until it listens before they change a connection. A filled journal
 * shows that a session has begun, and a log record that it has ended. The last test does without
 * the mock and points the program at a bare socket instead.
 */
#include "ListeningSocket.h"
#include "MockedNetworkManager.h"
#include "ProgramRun.h"

using namespace Qt::StringLiterals;

namespace {

// The run's tariff, NET, and a second one, WEB, costed alike; the bar shows NET.
const QByteArray Tariffs = []() -> QByteArray {
    // The cost of 0.6000 spread over 60 seconds gives the 0.01 a second that VerifySession counts
    // on, so the two have to change together.
    const auto line = [](const QString& name, const QString& id) -> QByteArray {
        return ServiceLine({{ServiceField::ServiceName, name},
                            {ServiceField::Id, id},
                            {ServiceField::TelecomCost, u"000.6000"_s},
                            {ServiceField::NegDelay, u" 2"_s}})
                   .toUtf8() +
               "\r\n";
    };
    return line(u"Net"_s, u"NET"_s) + line(u"Web"_s, u"WEB"_s);
}();

// The program with NetworkManager as its carrier, on the mocked system bus.
class NetworkManagerRun {
public:
    // The files are written before the start, so that the program finds them when it comes up. The
    // keys are put straight after the Method line: those of the same section must come first, and
    // a heading such as [Connections] may follow them.
    NetworkManagerRun(const MockedNetworkManager& manager, const QByteArray& keys) {
        run_.WriteFile(u"brevolnt.sdf"_s, Tariffs);
        run_.SetModemKeys("Method=networkmanager\r\n" + keys);
        program_.setProcessEnvironment(manager.Environment(run_.Environment()));
        // Standard error is kept by the process object instead of going to the test's own output,
        // so that Said can read it.
        program_.setProcessChannelMode(QProcess::SeparateChannels);
        program_.start(QStringLiteral(BREVOLNT_PROGRAM), {});
    }
    // A failed check leaves the test function early, before Ends is called; the program is then
    // still running and is killed here.
    ~NetworkManagerRun() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }
    NetworkManagerRun(const NetworkManagerRun&) = delete;
    NetworkManagerRun& operator=(const NetworkManagerRun&) = delete;

    bool Started() { return program_.waitForStarted(); }
    // Success takes both an exit within ten seconds of the polite request and an exit code of 0.
    bool Ends() {
        program_.terminate();
        return program_.waitForFinished(10000) && program_.exitCode() == 0;
    }
    const ProgramRun& Run() const { return run_; }
    // Reading empties the buffer: a second call gives only what was written since the first.
    QString Said() { return QString::fromUtf8(program_.readAllStandardError()); }

private:
    // Declared before the process, so it is destroyed after it.
    ProgramRun run_;
    QProcess program_;
};

// The one record of a session that lasted about 2.5 s with the 2 s negotiation delay added,
// at one hundredth a second.
void VerifySession(const QString& record, const QString& id) {
    QCOMPARE(TabField(record, LogField::Id), id);
    const QString duration = TabField(record, LogField::Duration);
    // Both sides are hh:mm:ss with leading zeros, so comparing them as text orders them as times.
    // About 4.5 s is expected; the upper bound leaves room for a slow machine.
    QVERIFY2(duration >= u"00:00:04"_s && duration <= u"00:00:08"_s, qPrintable(duration));
    const int seconds = QTime(0, 0).secsTo(QTime::fromString(duration, u"hh:mm:ss"_s));
    // The amount is worked out from the recorded duration, not from the nominal one: 00:00:05 must
    // cost 00.05, however long the waits really took.
    QCOMPARE(TabField(record, LogField::TelecomAmount),
             u"00.%1"_s.arg(seconds, 2, 10, QChar(u'0')));
}

} // namespace

class TestProgramNetworkManager : public QObject {
    Q_OBJECT

private slots:
    void init();
    void connectionSession_data();
    void connectionSession();
    void meteredOnlyIgnoresUnmeteredConnection();
    void networkManagerMissingIsToldOnce();
    void silentSystemBusHoldsNothing();
};

// Qt Test calls this before every test function and data row; a skip here keeps the body from
// running.
void TestProgramNetworkManager::init() {
    if (const QString reason = MockedNetworkManager::Unavailable(); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
}

void TestProgramNetworkManager::connectionSession_data() {
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("id");
    QTest::newRow("mapped by name")
        << QByteArray("Connection=Phone\r\n[Connections]\r\nPhone=WEB\r\n") << u"WEB"_s;
    QTest::newRow("mapped by UUID, any connection")
        << QByteArray("[Connections]\r\n5f1e-0002=WEB\r\n") << u"WEB"_s;
    // The UUID selects the connection, but the map names only Home, so the session falls back on
    // NET, the id that the bar shows.
    QTest::newRow("unmapped: the bar's id")
        << QByteArray("Connection=5f1e-0002\r\n[Connections]\r\nHome=WEB\r\n") << u"NET"_s;
}

// The connection comes up and goes down: one session, of the connection's id where it has one.
void TestProgramNetworkManager::connectionSession() {
    QFETCH(QByteArray, keys);
    QFETCH(QString, id);
    MockedNetworkManager manager;
    QVERIFY(manager.Start());
    const QString phone = manager.AddConnection(u"Phone"_s, u"5f1e-0002"_s);
    QVERIFY(!phone.isEmpty());
    NetworkManagerRun program(manager, keys);
    QVERIFY(program.Started());
    // The connection is activated only once the program listens, so it comes up while the program
    // is watching.
    QTRY_VERIFY_WITH_TIMEOUT(program.Run().Listening(), 20000);

    const QString active = manager.Activate(phone, u"phone"_s);
    QVERIFY(!active.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!program.Run().Journal().empty(), 10000);
    // Counted from the start of the session; with the 2 s delay of the tariff it makes the
    // duration that VerifySession expects.
    QTest::qWait(2500);
    manager.Deactivate(active);
    QTRY_COMPARE_WITH_TIMEOUT(program.Run().Log().size(), 1, 10000);
    VerifySession(program.Run().Log().at(0), id);
    QVERIFY(program.Ends());
}

// The home broadband, which NetworkManager does not call metered, starts nothing; the phone's
// connection, which it does, is timed.
void TestProgramNetworkManager::meteredOnlyIgnoresUnmeteredConnection() {
    MockedNetworkManager manager;
    QVERIFY(manager.Start());
    const QString home = manager.AddConnection(u"Home"_s, u"5f1e-0001"_s);
    const QString phone = manager.AddConnection(u"Phone"_s, u"5f1e-0002"_s);
    NetworkManagerRun program(manager, "MeteredOnly=1\r\n");
    QVERIFY(program.Started());
    QTRY_VERIFY_WITH_TIMEOUT(program.Run().Listening(), 20000);

    const QString homeUp = manager.Activate(home, u"home"_s);
    QVERIFY(!homeUp.isEmpty());
    // The empty journal means something only after the program has had time to notice the
    // connection.
    QTest::qWait(1500);
    QVERIFY(program.Run().Journal().empty());
    manager.Deactivate(homeUp);

    // Changed while no connection is up: home has gone, and the phone's connection finds the
    // device metered from its start.
    manager.SetDeviceMetered(1);
    const QString phoneUp = manager.Activate(phone, u"phone"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!program.Run().Journal().empty(), 10000);
    QTest::qWait(2500);
    manager.Deactivate(phoneUp);
    QTRY_COMPARE_WITH_TIMEOUT(program.Run().Log().size(), 1, 10000);
    // The keys hold no [Connections] map, so the id is the bar's.
    VerifySession(program.Run().Log().at(0), u"NET"_s);
    QVERIFY(program.Ends());
}

// A system bus without NetworkManager: said once, however many ticks pass, and the program
// still answers and ends.
void TestProgramNetworkManager::networkManagerMissingIsToldOnce() {
    MockedNetworkManager manager;
    QVERIFY(manager.StartBus());
    NetworkManagerRun program(manager, "Connection=Phone\r\n");
    QVERIFY(program.Started());
    QTRY_VERIFY_WITH_TIMEOUT(program.Run().Listening(), 20000);
    QTest::qWait(1500);
    QVERIFY(program.Run().Listening());
    QVERIFY(program.Ends());
    // Read after the program has ended, so that the count covers all it said, its shutdown
    // included.
    QCOMPARE(program.Said().count(u"NetworkManager is not running"_s), 1);
    QVERIFY(program.Run().Journal().empty());
}

// A system bus that takes the connection and never answers: said once, and the bar is not held
// for the bus library's long timeout.
void TestProgramNetworkManager::silentSystemBusHoldsNothing() {
    const TempHome folder;
    const QString socket = folder.Path(u"system_bus_socket"_s);
    // Nothing in this test accepts or answers on the socket. The descriptor is declared before the
    // process and so stays open for as long as the program runs.
    const Descriptor silent = ListeningSocket(socket);
    QVERIFY(silent.Valid());
    ProgramRun run;
    run.SetModemKeys("Method=networkmanager\r\n");
    QProcessEnvironment environment = run.Environment();
    environment.insert(u"DBUS_SYSTEM_BUS_ADDRESS"_s, u"unix:path="_s + socket);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BREVOLNT_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // Ten seconds is well below the usual D-Bus reply timeout of 25 seconds, so a program that
    // waited for the bus before listening would fail here.
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 10000);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(program.readAllStandardError())
                 .count(u"The system bus does not answer: NetworkManager cannot be asked"_s),
             1);
}

// The test makes no window itself, so it needs no GUI application object.
QTEST_GUILESS_MAIN(TestProgramNetworkManager)
#include "test_program_networkmanager.moc"

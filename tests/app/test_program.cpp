#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <csignal>

namespace {

// What shows a message box during start-up.
enum class StartUpBox { JournalWarning, LogOpenError };

} // namespace

Q_DECLARE_METATYPE(StartUpBox)

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void carrierSessionIsLogged();
    void killedSessionIsRecoveredAtNextStart();
    void signalEndsSessionWithoutQuestion_data();
    void signalEndsSessionWithoutQuestion();
    void malformedLogLinesDoNotStopSessions_data();
    void malformedLogLinesDoNotStopSessions();
    void signalDuringStartUpBoxEndsTheProgram_data();
    void signalDuringStartUpBoxEndsTheProgram();
    void sessionInTheLogIsNotRecoveredAgain();
    void recordWrittenByAnotherProgramIsKept();
    void carrierLostWhileABoxIsOpenEndsTheSessionThen();
    void sessionsUnderTheDataBoxAreLoggedAtASignal();
    void startsSilentlyInAnUninstalledLocale();
    void journalIsKeptWithTheState();
};

void TestProgram::carrierSessionIsLogged() {
    ProgramRun run;
    QProcess first;
    run.Start(first, {QStringLiteral("net")});
    QVERIFY(first.waitForStarted());

    // A second copy hands its service over to the first and ends at once.
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 20000);
    QProcess second;
    run.Start(second, {QStringLiteral("NET")});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    run.SetCarrier(CarrierUp);
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal().empty(), 10000);
    QTest::qWait(2500);
    run.SetCarrier(CarrierDown);
    QTRY_COMPARE_WITH_TIMEOUT(run.Log().size(), 1, 10000);
    VerifyTimedSession(run.Log().at(0));
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

void TestProgram::killedSessionIsRecoveredAtNextStart() {
    ProgramRun run;
    QProcess first;
    run.Start(first, {});
    QVERIFY(first.waitForStarted());
    run.SetCarrier(CarrierUp);
    // The journal is written again once the session is long enough to be logged.
    QTRY_VERIFY_WITH_TIMEOUT(run.JournaledMs() > 1000, 10000);

    // A later copy ends at once and leaves the first copy's journal alone.
    QProcess second;
    run.Start(second, {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!run.Journal().empty());
    QVERIFY(run.Log().isEmpty());

    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitStatus(), QProcess::CrashExit);
    QVERIFY(run.Log().isEmpty());
    const qint64 journaled = run.JournaledMs();
    QVERIFY(journaled > 1000);

    run.SetCarrier(CarrierDown);
    QProcess next;
    run.Start(next, {});
    QVERIFY(next.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(run.Log().size(), 1, 10000);
    const QString record = run.Log().at(0);
    QCOMPARE(TabField(record, LogField::Data), QStringLiteral("Recovered Record"));
    QCOMPARE(TabField(record, LogField::Id), QStringLiteral("NET"));
    const QTime duration =
        QTime::fromString(TabField(record, LogField::Duration), QStringLiteral("hh:mm:ss"));
    // The carrier started the session, so it counts the 2 s negotiation delay as a close at the
    // carrier's loss would.
    QCOMPARE(QTime(0, 0).msecsTo(duration), (journaled + 2000) / 1000 * 1000);
    QVERIFY(run.Journal().empty());
    next.terminate();
    QVERIFY(next.waitForFinished(10000));
}

void TestProgram::signalEndsSessionWithoutQuestion_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// The tariff asks for additional data at every close: a question here would keep the program
// from ending.
void TestProgram::signalEndsSessionWithoutQuestion() {
    QFETCH(int, signalNumber);
    ProgramRun run(QStringLiteral("1"));
    QProcess first;
    run.Start(first, {});
    QVERIFY(first.waitForStarted());
    run.SetCarrier(CarrierUp);
    QTRY_VERIFY_WITH_TIMEOUT(run.JournaledMs() > 1000, 10000);
    QCOMPARE(::kill(static_cast<pid_t>(first.processId()), signalNumber), 0);
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);

    QCOMPARE(run.Log().size(), 1);
    const QString record = run.Log().at(0);
    QCOMPARE(TabField(record, LogField::Data), QString());
    QVERIFY(TabField(record, LogField::Duration) >= QStringLiteral("00:00:01"));
    QVERIFY(run.Journal().empty());
    QVERIFY(run.SettingsFile().contains("[TimeWindow]"));
    QVERIFY(run.SettingsFile().contains("[Log]"));
    // The end was a clean one: the lock of the log's save is gone with it.
    QCOMPARE(run.LockFiles(), QStringList());
}

void TestProgram::malformedLogLinesDoNotStopSessions_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("records");
    const QByteArray record = "12/01/26\t10:00\tNet\t00:01:00\t00.60\t00.00\t00.60\t\tNET";
    QTest::newRow("trailing empty line") << record + "\r\n\r\n" << 1;
    QTest::newRow("line ended by CR CR LF") << record + "\r\r\n" + record + "\r\n" << 2;
}

// The session is journaled once it is long enough to be logged, and logged at the carrier's loss.
void TestProgram::malformedLogLinesDoNotStopSessions() {
    QFETCH(QByteArray, log);
    QFETCH(int, records);
    ProgramRun run;
    run.WriteFile(QStringLiteral("brevolnt.bvl"), log);
    QProcess first;
    run.Start(first, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 20000);
    run.SetCarrier(CarrierUp);
    QTRY_VERIFY_WITH_TIMEOUT(run.JournaledMs() > 1000, 10000);
    run.SetCarrier(CarrierDown);
    // The journal goes once the session is saved.
    QTRY_VERIFY_WITH_TIMEOUT(run.Journal().empty(), 10000);
    QCOMPARE(run.Log().size(), records + 1);
    QCOMPARE(TabField(run.Log().constLast(), LogField::Id), QStringLiteral("NET"));
    QVERIFY(!run.Log().contains(QString()));
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

void TestProgram::signalDuringStartUpBoxEndsTheProgram_data() {
    QTest::addColumn<StartUpBox>("box");
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, journal that cannot be read") << StartUpBox::JournalWarning << SIGTERM;
    QTest::newRow("SIGHUP, journal that cannot be read") << StartUpBox::JournalWarning << SIGHUP;
    QTest::newRow("SIGTERM, log that cannot be opened") << StartUpBox::LogOpenError << SIGTERM;
}

// The box waits for an answer that nobody gives; the request to end must end the program all
// the same, with its settings written as at every end.
void TestProgram::signalDuringStartUpBoxEndsTheProgram() {
    QFETCH(StartUpBox, box);
    QFETCH(int, signalNumber);
    ProgramRun run;
    if (box == StartUpBox::JournalWarning) {
        run.WriteFile(QStringLiteral("brevolnt.session"), "garbage\r\n");
    } else {
        QVERIFY(QDir().mkdir(run.Path(QStringLiteral("folder.bvl"))));
        run.WriteFile(QStringLiteral("brevolnt.ini"),
                      run.SettingsFile() + "[Log]\r\nName=" +
                          run.Path(QStringLiteral("folder.bvl")).toUtf8() + "\r\n");
    }
    QProcess first;
    run.Start(first, {});
    QVERIFY(first.waitForStarted());
    // The journal is set aside just before its warning is shown; the application file is
    // created just before the log is loaded.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(run.Path(box == StartUpBox::JournalWarning
                                                        ? QStringLiteral("brevolnt.session.bad")
                                                        : QStringLiteral("brevolnt.adf"))),
                             20000);
    QTest::qWait(1000);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(::kill(static_cast<pid_t>(first.processId()), signalNumber), 0);
    const bool ended = first.waitForFinished(10000);
    if (!ended) {
        first.kill();
        first.waitForFinished();
    }
    QVERIFY(ended);
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QVERIFY(run.SettingsFile().contains("[TimeWindow]"));
}

// A kill between the save of the session and the removal of its journal: the record in the log
// has the session's whole length, the journal an earlier one.
void TestProgram::sessionInTheLogIsNotRecoveredAgain() {
    ProgramRun run;
    QProcess first;
    run.Start(first, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 20000);
    run.SetCarrier(CarrierUp);
    QTRY_VERIFY_WITH_TIMEOUT(run.JournaledMs() > 1000, 10000);
    const QString journal = run.Path(QStringLiteral("brevolnt.session"));
    QVERIFY(QFile::copy(journal, run.Path(QStringLiteral("journal copy"))));
    QTest::qWait(1500);
    run.SetCarrier(CarrierDown);
    QTRY_VERIFY_WITH_TIMEOUT(run.Journal().empty(), 10000);
    QCOMPARE(run.Log().size(), 1);
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFile::copy(run.Path(QStringLiteral("journal copy")), journal));

    QProcess next;
    run.Start(next, {});
    QVERIFY(next.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run.Journal().empty(), 20000);
    QCOMPARE(run.Log().size(), 1);
    QVERIFY(TabField(run.Log().at(0), LogField::Data) != QStringLiteral("Recovered Record"));
    next.terminate();
    QVERIFY(next.waitForFinished(10000));
}

// A script appends a record to the log while the program runs; the session's save keeps it.
void TestProgram::recordWrittenByAnotherProgramIsKept() {
    ProgramRun run;
    const QByteArray record = "12/01/26\t10:00\tNet\t00:01:00\t00.60\t00.00\t00.60\t\tNET\r\n";
    run.WriteFile(QStringLiteral("brevolnt.bvl"), record);
    QProcess first;
    run.Start(first, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 20000);
    QFile log(run.Path(QStringLiteral("brevolnt.bvl")));
    QVERIFY(log.open(QIODevice::Append));
    log.write("12/02/26\t10:00\tNet\t00:02:00\t01.20\t00.00\t01.20\tby script\tNET\r\n");
    log.close();
    run.SetCarrier(CarrierUp);
    QTRY_VERIFY_WITH_TIMEOUT(run.JournaledMs() > 1000, 10000);
    run.SetCarrier(CarrierDown);
    QTRY_VERIFY_WITH_TIMEOUT(run.Journal().empty(), 10000);
    const QStringList saved = run.Log();
    QCOMPARE(saved.size(), 3);
    QCOMPARE(TabField(saved.at(1), LogField::Data), QStringLiteral("by script"));
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

// A warning raised inside a tick (the journal cannot be written: a folder stands in its place)
// waits for an answer that nobody gives. The carrier goes meanwhile: the session ends at the tick
// that saw it go, and the end of the program logs it with the length it had then.
void TestProgram::carrierLostWhileABoxIsOpenEndsTheSessionThen() {
    ProgramRun run;
    // No negotiation delay, so that the length logged is the time the carrier was up.
    run.WriteFile(QStringLiteral("brevolnt.sdf"),
                  ServiceLine({{ServiceField::NegDelay, QStringLiteral(" 0")}}).toUtf8() + "\r\n");
    QProcess first;
    run.Start(first, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 20000);
    // A short session first, to know that the start-up is over: it would set aside a journal
    // that it cannot read, with a box of its own.
    const QString journal = run.Path(QStringLiteral("brevolnt.session"));
    run.SetCarrier(CarrierUp);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(journal), 20000);
    run.SetCarrier(CarrierDown);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(journal), 10000);
    const qsizetype records = run.Log().size();
    QVERIFY(QDir().mkdir(journal));
    QElapsedTimer up;
    up.start();
    run.SetCarrier(CarrierUp);
    QTest::qWait(2000);
    run.SetCarrier(CarrierDown);
    const qint64 upMs = up.elapsed();
    QTest::qWait(3000);
    // Without the box the loss would have logged the session at once.
    QCOMPARE(run.Log().size(), records);
    QCOMPARE(::kill(static_cast<pid_t>(first.processId()), SIGTERM), 0);
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);

    QCOMPARE(run.Log().size(), records + 1);
    const QString duration = TabField(run.Log().constLast(), LogField::Duration);
    const qint64 loggedMs =
        QTime(0, 0).msecsTo(QTime::fromString(duration, QStringLiteral("hh:mm:ss")));
    // The ticks see the carrier come and go up to half a second late, and the duration counts
    // whole seconds; the 3 s that the box stayed open after the loss must not count.
    QVERIFY2(loggedMs >= upMs - 2000 && loggedMs <= upMs + 1000,
             qPrintable(QStringLiteral("%1 after %2 ms of carrier").arg(duration).arg(upMs)));
}

// A session ends and its additional data box waits for an answer that nobody gives. The carrier
// comes and goes, then comes again and stays: each session is journaled from its start, and the
// signal logs all three, in order, and removes the journal.
void TestProgram::sessionsUnderTheDataBoxAreLoggedAtASignal() {
    ProgramRun run(QStringLiteral("1"));
    QProcess first;
    run.Start(first, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 20000);
    const auto carrierSession = [&run](std::size_t journaled) {
        run.SetCarrier(CarrierUp);
        QTRY_COMPARE_WITH_TIMEOUT(run.Journal().size(), journaled, 10000);
        QTest::qWait(2000);
    };
    carrierSession(1);
    QTRY_VERIFY_WITH_TIMEOUT(run.JournaledMs() > 1000, 10000);
    run.SetCarrier(CarrierDown);
    QTest::qWait(1000);
    carrierSession(2);
    run.SetCarrier(CarrierDown);
    QTest::qWait(1000);
    carrierSession(3);
    QVERIFY(run.Log().isEmpty());
    QCOMPARE(::kill(static_cast<pid_t>(first.processId()), SIGTERM), 0);
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);

    const QStringList log = run.Log();
    QCOMPARE(log.size(), 3);
    for (const QString& record : log) {
        QVERIFY2(TabField(record, LogField::Duration) >= QStringLiteral("00:00:02"),
                 qPrintable(record));
    }
    QVERIFY(run.Journal().empty());
}

// Cron jobs and containers often name a locale that is not installed.
void TestProgram::startsSilentlyInAnUninstalledLocale() {
    ProgramRun run;
    QProcessEnvironment environment = run.Environment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("xx_XX.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BREVOLNT_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 20000);
    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    // The headless platform of the tests says what it cannot do (raise a window); the
    // platforms of a desktop can.
    QStringList said = QString::fromUtf8(program.readAllStandardError()).split(u'\n');
    said.removeIf([](const QString& line) {
        return line.isEmpty() || line.startsWith(QStringLiteral("This plugin does not support"));
    });
    QCOMPARE(said, QStringList());
}

// Installed without a portable folder, the program keeps its files where the desktop expects
// them: the journal with the state, not with the data. A journal that an older version left in
// the data folder is taken over at the start, so the move loses no session.
void TestProgram::journalIsKeptWithTheState() {
    const TempHome home;
    const QString config = home.Path(QStringLiteral("config/brevolnt"));
    const QString data = home.Path(QStringLiteral("share/brevolnt"));
    const QString state = home.Path(QStringLiteral("state/brevolnt"));
    QVERIFY(QDir().mkpath(config) && QDir().mkpath(data));
    const QString registers = home.Write(QStringLiteral("ports"), QByteArray(1024, CarrierDown));
    home.Write(QStringLiteral("config/brevolnt/brevolnt.ini"),
               "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" + registers.toUtf8() +
                   "\r\n");
    const QString tariff = ServiceLine({});
    home.Write(QStringLiteral("share/brevolnt/brevolnt.sdf"), tariff.toUtf8() + "\r\n");
    const QDateTime began(QDate(2026, 12, 23), QTime(21, 40));
    SessionJournal(data + QStringLiteral("/brevolnt.session"))
        .Write({JournalEntry{QStringLiteral("12/23/26"), QStringLiteral("21:40"), began,
                             began.addSecs(60), false, 60000, tariff}});

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("BREVOLNT_HOME"));
    environment.insert(QStringLiteral("HOME"), home.Path(QString()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.Path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.Path(QStringLiteral("share")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.Path(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.Path(QString()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(BREVOLNT_PROGRAM), {});
    QVERIFY(first.waitForStarted());
    const auto logged = [&data] {
        RecordList log;
        if (QFile::exists(data + QStringLiteral("/brevolnt.bvl"))) {
            log.LoadLines(data + QStringLiteral("/brevolnt.bvl"));
        }
        return LinesOf(log);
    };
    QTRY_COMPARE_WITH_TIMEOUT(logged().size(), 1, 20000);
    QCOMPARE(TabField(logged().at(0), LogField::Data), QStringLiteral("Recovered Record"));
    QVERIFY(!QFile::exists(data + QStringLiteral("/brevolnt.session")));

    QFile port(registers);
    QVERIFY(port.open(QIODevice::ReadWrite) && port.seek(ModemStatusRegister));
    QCOMPARE(port.write(&CarrierUp, 1), qint64(1));
    port.flush();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(state + QStringLiteral("/brevolnt.session")), 10000);
    QVERIFY(!QFile::exists(data + QStringLiteral("/brevolnt.session")));
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"

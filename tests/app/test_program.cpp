#include "RecordLines.h"
#include "TempHome.h"
#include "platform/InstanceChannel.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "timing/SessionJournal.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace {

constexpr qint64 ModemStatusRegister = 766; // COM2's base address 0x2F8 + 6
constexpr char CarrierUp = '\xB0';
constexpr char CarrierDown = '\x30';

// The installed program itself, in a home of its own, with a plain file standing in for the
// machine's I/O ports.
class ProgramRun {
public:
    // moreData "1" asks for the additional data at the end of every session.
    explicit ProgramRun(const QString& moreData = QStringLiteral("0")) {
        registers_ = home_.Write(QStringLiteral("ports"), QByteArray(1024, CarrierDown));
        home_.Write(QStringLiteral("brevolnt.ini"),
                    "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" + registers_.toUtf8() +
                        "\r\n");
        const QString tariff = ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.6000")},
                                            {ServiceField::NegDelay, QStringLiteral(" 2")},
                                            {ServiceField::MoreData, moreData}});
        home_.Write(QStringLiteral("brevolnt.sdf"), tariff.toUtf8() + "\r\n");
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BREVOLNT_HOME"), home_.Path(QString()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.Path(QString()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        return environment;
    }

    void Start(QProcess& process, const QStringList& arguments) const {
        process.setProcessEnvironment(Environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(BREVOLNT_PROGRAM), arguments);
    }

    void SetCarrier(char status) const {
        QFile file(registers_);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(ModemStatusRegister));
        QCOMPARE(file.write(&status, 1), qint64(1));
    }

    QStringList Log() const {
        RecordList log;
        if (QFile::exists(home_.Path(QStringLiteral("brevolnt.bvl")))) {
            log.LoadLines(home_.Path(QStringLiteral("brevolnt.bvl")));
        }
        return log.Lines();
    }

    std::optional<JournalEntry> Journal() const {
        return SessionJournal(home_.Path(QStringLiteral("brevolnt.session"))).Read();
    }
    // The timed length the running session's journal holds; -1 without a journal.
    qint64 JournaledMs() const {
        const std::optional<JournalEntry> entry = Journal();
        return entry ? entry->elapsedMs : -1;
    }
    QByteArray SettingsFile() const { return home_.Read(QStringLiteral("brevolnt.ini")); }
    void WriteFile(const QString& name, const QByteArray& bytes) const { home_.Write(name, bytes); }
    QString Path(const QString& name) const { return home_.Path(name); }

    // Whether a copy listens for later copies, which it does once its start-up is done.
    bool Listening() const {
        QLocalSocket socket;
        socket.connectToServer(
            InstanceChannel::NameIn(home_.Path(QString()), home_.Path(QString())));
        return socket.waitForConnected(1000);
    }

private:
    TempHome home_;
    QString registers_;
};

// What shows a message box during start-up.
enum class StartUpBox { JournalWarning, LogOpenError };

} // namespace

Q_DECLARE_METATYPE(StartUpBox)

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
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
};

void TestProgram::helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("help") << QStringLiteral("--help")
                          << QStringLiteral("Usage: brevolnt [SERVICE-ID [APPLICATION-ID]]");
    QTest::newRow("version") << QStringLiteral("--version")
                             << QStringLiteral("brevolnt " BREVOLNT_VERSION);
}

void TestProgram::helpAndVersionNeedNoDisplay() {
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
    QTRY_VERIFY_WITH_TIMEOUT(run.Journal().has_value(), 10000);
    QTest::qWait(2500);
    run.SetCarrier(CarrierDown);
    QTRY_COMPARE_WITH_TIMEOUT(run.Log().size(), 1, 10000);
    const QString record = run.Log().at(0);
    QCOMPARE(TabField(record, LogField::ServiceName), QStringLiteral("Net"));
    QCOMPARE(TabField(record, LogField::Id), QStringLiteral("NET"));
    // The session ran for about 2.5 s (a tick more on a busy machine); the carrier loss adds
    // the 2 s negotiation delay.
    const QString duration = TabField(record, LogField::Duration);
    QVERIFY2(duration >= QStringLiteral("00:00:04") && duration <= QStringLiteral("00:00:08"),
             qPrintable(duration));
    // 0.60 a minute is one hundredth a second.
    const int seconds = QTime(0, 0).secsTo(QTime::fromString(duration, QStringLiteral("hh:mm:ss")));
    QCOMPARE(TabField(record, LogField::TelecomAmount),
             QStringLiteral("00.%1").arg(seconds, 2, 10, QChar(u'0')));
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
    QVERIFY(run.Journal());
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
    QVERIFY(!run.Journal());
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
    QVERIFY(!run.Journal());
    QVERIFY(run.SettingsFile().contains("[TimeWindow]"));
    QVERIFY(run.SettingsFile().contains("[Log]"));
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
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal(), 10000);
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
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal(), 10000);
    QCOMPARE(run.Log().size(), 1);
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFile::copy(run.Path(QStringLiteral("journal copy")), journal));

    QProcess next;
    run.Start(next, {});
    QVERIFY(next.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal(), 20000);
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
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal(), 10000);
    const QStringList saved = run.Log();
    QCOMPARE(saved.size(), 3);
    QCOMPARE(TabField(saved.at(1), LogField::Data), QStringLiteral("by script"));
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"

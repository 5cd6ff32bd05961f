#include "TempHome.h"
#include "platform/InstanceChannel.h"
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

namespace {

// A home of the installed program's own, set up so that it starts straight into timing: a modem
// on COM2 read from a plain file standing in for the I/O ports, and one service.
class ProgramHome {
public:
    // A home whose settings name the log and the modem line of another, when given.
    explicit ProgramHome(const ProgramHome* sharing = nullptr) {
        registers_ = sharing != nullptr
                         ? sharing->registers_
                         : home_.Write(QStringLiteral("ports"), QByteArray(1024, '\x30'));
        QByteArray settings =
            "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" + registers_.toUtf8() + "\r\n";
        if (sharing != nullptr) {
            settings += "[Log]\r\nName=" + sharing->LogPath().toUtf8() + "\r\n";
        }
        home_.Write(QStringLiteral("brevolnt.ini"), settings);
        home_.Write(
            QStringLiteral("brevolnt.sdf"),
            "Net\t000.6000\t000.0000\t0\t0\tX\tNET\t 2\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t"
            "000:00\t0\t0\t000.00\t000.00\t0\t01\t000.0000\r\n");
    }

    // The runtime folder is the home itself unless named; a temporary folder, when named,
    // stands in for the machine's shared one.
    void Start(QProcess& process, const QString& runtimeFolder = QString(),
               const QString& temporaryFolder = QString(),
               const QString& serviceId = QStringLiteral("net")) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BREVOLNT_HOME"), home_.Path(QString()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           runtimeFolder.isEmpty() ? home_.Path(QString()) : runtimeFolder);
        if (!temporaryFolder.isEmpty()) {
            environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(BREVOLNT_PROGRAM), {serviceId});
    }

    // The socket on which the first copy listens for later ones, in the runtime folder that
    // Start() was given.
    QString SocketPath(const QString& runtimeFolder = QString()) const {
        return InstanceChannel::NameIn(
            runtimeFolder.isEmpty() ? home_.Path(QString()) : runtimeFolder, home_.Path(QString()));
    }

    // Whether a copy listens there now.
    bool Listening(const QString& runtimeFolder = QString()) const {
        QLocalSocket socket;
        socket.connectToServer(SocketPath(runtimeFolder));
        return socket.waitForConnected(1000);
    }

    QString LogPath() const { return home_.Path(QStringLiteral("brevolnt.bvl")); }
    QString Path(const QString& name) const { return home_.Path(name); }

    void SetCarrier(bool up) const {
        QFile file(registers_);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(766)); // COM2's modem status register
        QCOMPARE(file.write(up ? "\xB0" : "\x30", 1), qint64(1));
    }

    qsizetype LoggedSessions() const {
        QFile log(LogPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll().count("\r\n") : 0;
    }

    void WriteLock(const QByteArray& contents) const {
        QFile lock(SocketPath() + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QCOMPARE(lock.write(contents), contents.size());
    }

private:
    TempHome home_;
    QString registers_;
};

// Where the copies of a test find no runtime folder of the user's, and in the shared temporary
// folder a link where the user's own folder would be: no hand-off can be had.
struct NoHandOff {
    NoHandOff() {
        noRuntime = shared.Write(QStringLiteral("no-runtime"), "x");
        shared.Write(QStringLiteral("runtime-") +
                         QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name),
                     "x");
        QDir().mkdir(shared.Path(QStringLiteral("elsewhere")));
        QFile::link(shared.Path(QStringLiteral("elsewhere")),
                    shared.Path(QStringLiteral("brevolnt-") + QString::number(::getuid())));
    }
    TempHome shared;
    QString noRuntime;
};

bool Ended(const QProcess& process) {
    return process.state() == QProcess::NotRunning;
}

void Stop(QProcess& process) {
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
}

} // namespace

class TestProgramCopies : public QObject {
    Q_OBJECT

private slots:
    void copiesStartedTogetherLeaveOne();
    void startAfterACrash_data();
    void startAfterACrash();
    void copiesWithOtherDataFoldersRunSideBySide();
    void firstCopyKeepsItsRoleWhileAStartUpBoxWaits();
    void sharedTemporaryFolderCannotBlockTheHandOff_data();
    void sharedTemporaryFolderCannotBlockTheHandOff();
    void copiesOfOneLogLogEachSessionOnce_data();
    void copiesOfOneLogLogEachSessionOnce();
};

void TestProgramCopies::copiesStartedTogetherLeaveOne() {
    for (int round = 0; round < 10; ++round) {
        const ProgramHome home;
        QProcess copies[2];
        home.Start(copies[0]);
        home.Start(copies[1]);
        QVERIFY(copies[0].waitForStarted());
        QVERIFY(copies[1].waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(Ended(copies[0]) || Ended(copies[1]),
                                  qPrintable(QStringLiteral("round %1: both run").arg(round)),
                                  20000);
        QTest::qWait(500);
        const int ended = Ended(copies[0]) ? 0 : 1;
        QProcess& survivor = copies[1 - ended];
        QVERIFY2(!Ended(survivor), qPrintable(QStringLiteral("round %1: both ended").arg(round)));
        QCOMPARE(copies[ended].exitStatus(), QProcess::NormalExit);
        QCOMPARE(copies[ended].exitCode(), 0);
        QVERIFY(home.Listening());
        Stop(survivor);
    }
}

void TestProgramCopies::startAfterACrash_data() {
    QTest::addColumn<bool>("lockOfTheKilledCopy");
    QTest::addColumn<bool>("emptyLock");
    QTest::newRow("socket left") << false << false;
    QTest::newRow("socket and lock left") << true << false;
    QTest::newRow("socket and empty lock left") << false << true;
}

// A copy that was killed leaves its socket, and when killed at the very start also the lock
// that guards the socket; the next copy starts as the first all the same.
void TestProgramCopies::startAfterACrash() {
    QFETCH(bool, lockOfTheKilledCopy);
    QFETCH(bool, emptyLock);
    const ProgramHome home;
    QProcess crashed;
    home.Start(crashed);
    QTRY_VERIFY_WITH_TIMEOUT(home.Listening(), 20000);
    const qint64 pid = crashed.processId();
    crashed.kill();
    QVERIFY(crashed.waitForFinished());
    QVERIFY(QFile::exists(home.SocketPath()));
    if (lockOfTheKilledCopy) {
        home.WriteLock(QByteArray::number(pid) + "\nbrevolnt\n" +
                       QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
                       '\n' + QSysInfo::bootUniqueId() + '\n');
    }
    if (emptyLock) {
        home.WriteLock(QByteArray());
    }

    QProcess next;
    home.Start(next);
    // A slow machine (a sanitizer build on two cores) takes seconds to start; the empty lock
    // adds the three seconds after which it counts as stale.
    QTRY_VERIFY_WITH_TIMEOUT(home.Listening() || Ended(next), 20000);
    QVERIFY(!Ended(next));
    QVERIFY(home.Listening());
    Stop(next);
}

void TestProgramCopies::copiesWithOtherDataFoldersRunSideBySide() {
    const TempHome runtime;
    const ProgramHome homes[2];
    QProcess copies[2];
    homes[0].Start(copies[0], runtime.Path(QString()));
    QVERIFY(copies[0].waitForStarted());
    homes[1].Start(copies[1], runtime.Path(QString()));
    QVERIFY(copies[1].waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Ended(copies[1]) || (homes[0].Listening(runtime.Path(QString())) &&
                                                  homes[1].Listening(runtime.Path(QString()))),
                             20000);
    QVERIFY(!Ended(copies[0]));
    QVERIFY(!Ended(copies[1]));
    Stop(copies[0]);
    Stop(copies[1]);
}

// The first copy's start shows a box (its command line names a service without a tariff) and
// nobody answers it: a copy started meanwhile still finds it the first, hands off and ends.
void TestProgramCopies::firstCopyKeepsItsRoleWhileAStartUpBoxWaits() {
    const ProgramHome home;
    QProcess first;
    home.Start(first, QString(), QString(), QStringLiteral("zz"));
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(home.Listening(), 20000);
    QProcess later;
    home.Start(later);
    QVERIFY(later.waitForFinished(20000));
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QCOMPARE(later.exitCode(), 0);
    QVERIFY(!Ended(first));
    Stop(first);
}

void TestProgramCopies::sharedTemporaryFolderCannotBlockTheHandOff_data() {
    QTest::addColumn<bool>("folderIsALink");
    QTest::newRow("lock planted beside the folder") << false;
    QTest::newRow("folder planted as a link") << true;
}

// Without a runtime folder of the user's (here none at all: a plain file where it would be, and
// where Qt's own fallback would be), another user's files in the shared temporary folder must
// neither keep the program waiting nor receive its hand-off.
void TestProgramCopies::sharedTemporaryFolderCannotBlockTheHandOff() {
    QFETCH(bool, folderIsALink);
    const TempHome shared;
    const ProgramHome home;
    const QString own = QStringLiteral("brevolnt-") + QString::number(::getuid());
    const QString noRuntime = shared.Write(QStringLiteral("no-runtime"), "x");
    shared.Write(
        QStringLiteral("runtime-") + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name), "x");
    // A lock that is a folder can be neither taken nor removed as stale.
    QVERIFY(QDir().mkpath(shared.Path(own + QStringLiteral(".lock/planted"))));
    const QString elsewhere = shared.Path(QStringLiteral("elsewhere"));
    if (folderIsALink) {
        QVERIFY(QDir().mkdir(elsewhere));
        QVERIFY(
            QFile::setPermissions(elsewhere, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther));
        QVERIFY(QFile::link(elsewhere, shared.Path(own)));
    }

    QProcess copies[2];
    home.Start(copies[0], noRuntime, shared.Path(QString()));
    QVERIFY(copies[0].waitForStarted());
    QTest::qWait(2000);
    home.Start(copies[1], noRuntime, shared.Path(QString()));
    QVERIFY(copies[1].waitForStarted());
    if (folderIsALink) {
        // No folder of the user's own, so no hand-off: the later copy, refused the log that the
        // first times into, waits in the box that says so, and nothing reaches the planted
        // folder.
        QTest::qWait(3000);
        QVERIFY(!Ended(copies[0]));
        QVERIFY(!Ended(copies[1]));
        QVERIFY(QFileInfo(shared.Path(own)).isSymLink());
        QVERIFY(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
    } else {
        // The later copy hands off through the folder of the user's own and ends.
        const bool handedOff = copies[1].waitForFinished(20000);
        QVERIFY(handedOff);
        QCOMPARE(copies[1].exitCode(), 0);
        QVERIFY(!Ended(copies[0]));
        QVERIFY(IsPrivateFolder(shared.Path(own)));
    }
    for (QProcess& copy : copies) {
        if (!Ended(copy)) {
            Stop(copy);
        }
    }
}

void TestProgramCopies::copiesOfOneLogLogEachSessionOnce_data() {
    QTest::addColumn<bool>("sameDataFolder");
    QTest::newRow("one data folder, no hand-off") << true;
    QTest::newRow("two data folders naming one log and one line") << false;
}

// Two copies that would time the same carrier into the same log: the one that came second is
// refused its log, says so and ends, and each session is logged once.
void TestProgramCopies::copiesOfOneLogLogEachSessionOnce() {
    QFETCH(bool, sameDataFolder);
    const NoHandOff noHandOff;
    const ProgramHome first;
    const ProgramHome other(&first);
    const ProgramHome& second = sameDataFolder ? first : other;
    QProcess copies[2];
    first.Start(copies[0], noHandOff.noRuntime, noHandOff.shared.Path(QString()));
    QVERIFY(copies[0].waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(first.Path(QStringLiteral("brevolnt.adf"))), 20000);
    QTest::qWait(2000);
    second.Start(copies[1], noHandOff.noRuntime, noHandOff.shared.Path(QString()));
    QVERIFY(copies[1].waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(second.Path(QStringLiteral("brevolnt.adf"))), 20000);
    QTest::qWait(2000);

    first.SetCarrier(true);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(first.Path(QStringLiteral("brevolnt.session"))), 10000);
    QTest::qWait(2500);
    first.SetCarrier(false);
    QTRY_COMPARE_WITH_TIMEOUT(first.LoggedSessions(), qsizetype(1), 10000);
    QTest::qWait(2000);
    QCOMPARE(first.LoggedSessions(), qsizetype(1));
    QVERIFY(!QFile::exists(other.Path(QStringLiteral("brevolnt.session"))));

    // The refused copy waits in its box, which the end from outside closes.
    QVERIFY(!Ended(copies[0]));
    for (QProcess& copy : copies) {
        if (!Ended(copy)) {
            copy.terminate();
            QVERIFY(copy.waitForFinished(10000));
        }
    }
    QCOMPARE(copies[0].exitCode(), 0);
    QCOMPARE(copies[1].exitCode(), 1);
}

QTEST_GUILESS_MAIN(TestProgramCopies)
#include "test_program_copies.moc"

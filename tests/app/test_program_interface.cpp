#include "FakeSysfs.h"
#include "ProgramRun.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString FindTool(const QString& name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty()) {
        return onPath;
    }
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
}

// A user who is not root gets the rights over the namespaces from a user namespace of its own.
QStringList NamespaceOptions() {
    QStringList options{QStringLiteral("--net"), QStringLiteral("--mount")};
    if (::geteuid() != 0) {
        options.prepend(QStringLiteral("--map-root-user"));
        options.prepend(QStringLiteral("--user"));
    }
    return options;
}

// The real program in a network namespace of its own, with that namespace's sysfs mounted over
// /sys in a mount namespace of its own, so that it reads the interfaces the test makes there
// through its default sysfs folder. No interface there has an address: nothing is sent.
class NamespacedProgram {
public:
    NamespacedProgram()
        : unshare_(FindTool(QStringLiteral("unshare")))
        , nsenter_(FindTool(QStringLiteral("nsenter")))
        , ip_(FindTool(QStringLiteral("ip"))) {}

    ~NamespacedProgram() {
        if (!Stop()) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    NamespacedProgram(const NamespacedProgram&) = delete;
    NamespacedProgram& operator=(const NamespacedProgram&) = delete;

    // Why the test cannot make network namespaces here; empty when it can.
    QString Unavailable() const {
        if (unshare_.isEmpty() || nsenter_.isEmpty() || ip_.isEmpty()) {
            return QStringLiteral("unshare, nsenter (util-linux) or ip (iproute2) is missing");
        }
        QProcess probe;
        probe.start(unshare_,
                    NamespaceOptions() + QStringList{QStringLiteral("--"), QStringLiteral("sh"),
                                                     QStringLiteral("-c"),
                                                     Script(QStringLiteral("true"))});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0) {
            return QStringLiteral("network namespaces are not allowed here: ") +
                   QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
        }
        return {};
    }

    // Starts the program after the shell commands of setup have run in its namespace; "ip"
    // in them is iproute2's.
    void Start(const ProgramRun& run, const QString& setup) {
        process_.setProcessEnvironment(run.Environment());
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(unshare_, NamespaceOptions() +
                                     QStringList{QStringLiteral("--"), QStringLiteral("sh"),
                                                 QStringLiteral("-c"),
                                                 Script(setup) + QStringLiteral(" && exec \"$0\""),
                                                 QStringLiteral(BREVOLNT_PROGRAM)});
    }

    QProcess& Process() { return process_; }

    // Ends the program as the desktop would; its namespace, and what the test made in it, go
    // with it.
    bool Stop() {
        if (process_.state() == QProcess::NotRunning) {
            return true;
        }
        process_.terminate();
        return process_.waitForFinished(10000);
    }

    // The program runs in its own namespace, its set-up done: only from then on may a command
    // enter the namespace, which until then would be this machine's own.
    bool Ready() const {
        const QString pid = QString::number(process_.processId());
        const QString net = NamespaceOf(QStringLiteral("/proc/") + pid + QStringLiteral("/ns/net"));
        return !net.isEmpty() && net != NamespaceOf(QStringLiteral("/proc/self/ns/net")) &&
               QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"))
                       .canonicalFilePath() ==
                   QFileInfo(QStringLiteral(BREVOLNT_PROGRAM)).canonicalFilePath();
    }

    // The command as it runs inside the program's namespace.
    QStringList Inside(const QStringList& command) const {
        QStringList inside{QStringLiteral("--target"), QString::number(process_.processId()),
                           QStringLiteral("--net")};
        if (::geteuid() != 0) {
            inside.append(QStringLiteral("--user"));
        }
        return inside + QStringList{QStringLiteral("--")} + command;
    }

    const QString& Nsenter() const { return nsenter_; }

    // ip link set NAME up, or down, inside the namespace.
    bool SetLink(const QString& name, const QString& state) const {
        QProcess ip;
        ip.setProcessChannelMode(QProcess::ForwardedChannels);
        ip.start(nsenter_,
                 Inside({ip_, QStringLiteral("link"), QStringLiteral("set"), name, state}));
        return ip.waitForFinished(10000) && ip.exitStatus() == QProcess::NormalExit &&
               ip.exitCode() == 0;
    }

private:
    static QString NamespaceOf(const QString& link) {
        char target[64] = {};
        const ssize_t length =
            ::readlink(link.toLocal8Bit().constData(), target, sizeof target - 1);
        return length > 0 ? QString::fromLatin1(target, length) : QString();
    }

    QString Script(const QString& setup) const {
        QString commands = setup;
        commands.replace(QStringLiteral("ip "), ip_ + u' ');
        return QStringLiteral("mount -t sysfs sysfs /sys && ") + commands;
    }

    QString unshare_;
    QString nsenter_;
    QString ip_;
    QProcess process_;
};

} // namespace

class TestProgramInterface : public QObject {
    Q_OBJECT

private slots:
    void sessionFromStandInInterface();
    void sessionFromVethPeerDownAndUp();
    void sessionFromTunDevice();
};

// ppp0 appears when the dialler connects and goes when it hangs up; the stand-in tree needs
// no rights of any kind, so this runs everywhere.
void TestProgramInterface::sessionFromStandInInterface() {
    ProgramRun run;
    FakeSysfs sysfs;
    run.SetModemKeys("Method=interface\r\nSysfsFolder=" + sysfs.Folder().toUtf8() + "\r\n");
    QProcess program;
    run.Start(program, {QStringLiteral("net")});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run.Listening(), 20000);

    sysfs.SetInterface(QStringLiteral("ppp0"), "0x1091", "unknown");
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal().empty(), 10000);
    QTest::qWait(2500);
    sysfs.RemoveInterface(QStringLiteral("ppp0"));
    QTRY_COMPARE_WITH_TIMEOUT(run.Log().size(), 1, 10000);
    VerifyTimedSession(run.Log().at(0));
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

// The kernel's own interface state: v0 is up, and has a carrier while its peer v1 is up.
void TestProgramInterface::sessionFromVethPeerDownAndUp() {
    ProgramRun run;
    NamespacedProgram program;
    if (const QString reason = program.Unavailable(); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    run.SetModemKeys("Method=interface\r\nInterface=v0\r\n");
    program.Start(run,
                  QStringLiteral("ip link add v0 type veth peer name v1 && ip link set v0 up"));
    QVERIFY(program.Process().waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(program.Ready(), 20000);
    // A new peer is down: no carrier yet.
    QTest::qWait(1000);
    QVERIFY(run.Journal().empty());

    QVERIFY(program.SetLink(QStringLiteral("v1"), QStringLiteral("up")));
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal().empty(), 20000);
    QTest::qWait(2500);
    QVERIFY(program.SetLink(QStringLiteral("v1"), QStringLiteral("down")));
    QTRY_COMPARE_WITH_TIMEOUT(run.Log().size(), 1, 10000);
    VerifyTimedSession(run.Log().at(0));
    QVERIFY(program.Stop());
}

// A tun device behaves as ppp0 does: it exists while its owner holds it, and an interface
// that keeps no operational state reports "unknown" while it is up.
void TestProgramInterface::sessionFromTunDevice() {
    ProgramRun run;
    NamespacedProgram program;
    if (const QString reason = program.Unavailable(); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    run.SetModemKeys("Method=interface\r\nInterface=tun0\r\n");
    program.Start(run, QStringLiteral("true"));
    QVERIFY(program.Process().waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(program.Ready(), 20000);

    QProcess holder;
    holder.start(program.Nsenter(),
                 program.Inside({QStringLiteral(TUN_HOLDER), QStringLiteral("tun0")}));
    if (!holder.waitForReadyRead(10000) || holder.readLine().trimmed() != "ready") {
        holder.waitForFinished(10000);
        QSKIP(qPrintable(QStringLiteral("no tun device can be made here: ") +
                         QString::fromLocal8Bit(holder.readAllStandardError()).trimmed()));
    }
    QVERIFY(program.SetLink(QStringLiteral("tun0"), QStringLiteral("up")));
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal().empty(), 20000);
    QTest::qWait(2500);
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    QTRY_COMPARE_WITH_TIMEOUT(run.Log().size(), 1, 10000);
    VerifyTimedSession(run.Log().at(0));
    QVERIFY(program.Stop());
}

QTEST_GUILESS_MAIN(TestProgramInterface)
#include "test_program_interface.moc"

#include "FakeSysfs.h"
#include "ProgramRun.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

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
        return RunInside({ip_, QStringLiteral("link"), QStringLiteral("set"), name, state});
    }

    // A shell command line inside the namespace; "ip" in it is iproute2's.
    bool RunInside(const QString& commands) const {
        QString line = commands;
        line.replace(QStringLiteral("ip "), ip_ + u' ');
        return RunInside({QStringLiteral("sh"), QStringLiteral("-c"), line});
    }

    bool RunInside(const QStringList& command) const {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(nsenter_, Inside(command));
        return run.waitForFinished(10000) && run.exitStatus() == QProcess::NormalExit &&
               run.exitCode() == 0;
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

// Frames of size bytes sent out of the interface inside the program's namespace.
bool SendFrames(const NamespacedProgram& program, const QString& interface, int count, int size) {
    return program.RunInside(QStringList{QStringLiteral(FRAME_SENDER), interface,
                                         QString::number(count), QString::number(size)});
}

// The bytes of the one session of the volume file, received and sent.
std::pair<qulonglong, qulonglong> LoggedVolume(const ProgramRun& run) {
    RecordList volumes;
    volumes.LoadLines(run.Path(QStringLiteral("brevolnt.bvv")));
    if (volumes.Count() != 1) {
        return {0, 0};
    }
    const QString line = volumes.Get(0);
    return {TabField(line, VolumeField::BytesReceived).toULongLong(),
            TabField(line, VolumeField::BytesSent).toULongLong()};
}

// What the kernel sends of its own over a new link (neighbour discovery and the like, where the
// namespace lets it), beside the frames the test sends.
constexpr qulonglong CounterOverhead = 4096;

void VerifyVolume(qulonglong counted, qulonglong sent) {
    QVERIFY2(counted >= sent && counted <= sent + CounterOverhead,
             qPrintable(QStringLiteral("%1 counted for %2 sent").arg(counted).arg(sent)));
}

// Links made without IPv6, so that the kernel sends as little as it can of its own.
const QString QuietLinks =
    QStringLiteral("{ echo 1 > /proc/sys/net/ipv6/conf/default/disable_ipv6 || true; } && ");

} // namespace

class TestProgramInterface : public QObject {
    Q_OBJECT

private slots:
    void sessionFromStandInInterface();
    void sessionFromVethPeerDownAndUp();
    void sessionFromTunDevice();
    void sessionCountsTheBytesOverVeth();
    void volumeGoesOnWhenTheInterfaceIsMadeAgain();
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

// The carrier's own interface is counted: what its peer sends it and what it sends its peer.
void TestProgramInterface::sessionCountsTheBytesOverVeth() {
    ProgramRun run;
    NamespacedProgram program;
    if (const QString reason = program.Unavailable(); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    run.SetModemKeys("Method=interface\r\nInterface=v0\r\n");
    program.Start(run, QuietLinks + QStringLiteral("ip link add v0 type veth peer name v1 && "
                                                   "ip link set v0 up"));
    QVERIFY(program.Process().waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(program.Ready(), 20000);
    QVERIFY(program.SetLink(QStringLiteral("v1"), QStringLiteral("up")));
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal().empty(), 20000);
    QVERIFY(SendFrames(program, QStringLiteral("v1"), 100, 1000));
    QVERIFY(SendFrames(program, QStringLiteral("v0"), 50, 500));
    QTest::qWait(1500);
    QVERIFY(program.SetLink(QStringLiteral("v1"), QStringLiteral("down")));
    QTRY_COMPARE_WITH_TIMEOUT(run.Log().size(), 1, 10000);
    const auto [received, sent] = LoggedVolume(run);
    VerifyVolume(received, 100000);
    VerifyVolume(sent, 25000);
    QVERIFY(program.Stop());
}

// The modem's carrier times the session while the dialler's interface goes and is made anew,
// its counters begun again at zero: both of its lives count, and nothing twice.
void TestProgramInterface::volumeGoesOnWhenTheInterfaceIsMadeAgain() {
    ProgramRun run;
    NamespacedProgram program;
    if (const QString reason = program.Unavailable(); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    run.SetModemKeys("Method=register\r\nRegisterFile=" + run.RegisterFile().toUtf8() +
                     "\r\nVolumeInterface=v0\r\n");
    const QString makeLinks = QStringLiteral(
        "ip link add v0 type veth peer name v1 && ip link set v0 up && ip link set v1 up");
    program.Start(run, QuietLinks + makeLinks);
    QVERIFY(program.Process().waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(program.Ready(), 20000);
    run.SetCarrier(CarrierUp);
    QTRY_VERIFY_WITH_TIMEOUT(!run.Journal().empty(), 20000);
    QVERIFY(SendFrames(program, QStringLiteral("v1"), 40, 1000));
    QTest::qWait(1500);
    QVERIFY(program.RunInside(QStringLiteral("ip link del v0")));
    QTest::qWait(1500);
    QVERIFY(program.RunInside(makeLinks));
    QTest::qWait(1000);
    QVERIFY(SendFrames(program, QStringLiteral("v1"), 60, 1000));
    QTest::qWait(1500);
    run.SetCarrier(CarrierDown);
    QTRY_COMPARE_WITH_TIMEOUT(run.Log().size(), 1, 10000);
    VerifyVolume(LoggedVolume(run).first, 100000);
    QVERIFY(program.Stop());
}

QTEST_GUILESS_MAIN(TestProgramInterface)
#include "test_program_interface.moc"

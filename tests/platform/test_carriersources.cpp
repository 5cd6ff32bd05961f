/*
 * Checks three ways of asking whether a carrier is present: a bit in a register file, the modem
 * lines of a terminal driver, and the flags and state of a network interface. Each test sets up
 * its source's input, calls CarrierPresent one or more times as the ticks of a session would, and
 * compares the answer. The register and driver sources report a lasting problem once through a
 * callback, and Problem keeps the register source's text until a read succeeds. The interface
 * source takes no callback and treats an absent interface as a plain lack of carrier.
 */
#include "FakeSysfs.h"
#include "platform/DriverCarrierSource.h"
#include "platform/InterfaceCarrierSource.h"
#include "platform/RegisterCarrierSource.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Serves as a byte offset: the sources read the status at this position of the file, so a register
// file needs at least 767 bytes.
constexpr quint16 Com2Status = 766;

// Writes offset + 1 bytes, zero but for the status in the last one, and gives the path, or an
// empty string if the file cannot be opened. Opening for writing empties an existing file, so a
// second call in the same folder replaces the first content. The file is closed on return, so a
// source reads the complete bytes.
QString WriteRegisterFile(const QTemporaryDir& dir, qint64 offset, char status) {
    const QString path = dir.filePath(QStringLiteral("uart"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    QByteArray bytes(offset + 1, '\0');
    bytes[offset] = status;
    file.write(bytes);
    return path;
}

// A pseudo terminal pair, closed at the end of the test.
struct Pty {
    // Both descriptors stay at -1 and the name stays empty if no pair can be opened; a test has to
    // check slaveName before using them.
    int master = -1;
    int slave = -1;
    QString slaveName;
    Pty() {
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            slaveName = QString::fromLocal8Bit(name);
        }
    }
    ~Pty() {
        ::close(slave);
        ::close(master);
    }
    // A copy would close the same two descriptors a second time, perhaps after they were given to
    // another file.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
};

} // namespace

class TestCarrierSources : public QObject {
    Q_OBJECT

private slots:
    void registerBitSeven_data();
    void registerBitSeven();
    void registerMissingFileReportedOnce();
    void registerRecoversWhenTheFileGrows();
    void registerOnlyFromAFileOrThePort_data();
    void registerOnlyFromAFileOrThePort();

    void driverMissingDeviceReportedOnce();
    void driverOnPseudoTerminal();

    void interfaceState_data();
    void interfaceState();
    void interfaceComesAndGoesSilently();
    void interfaceReplacedOrRenamedBetweenReads();
    void interfaceNamesOutsideTheNetFolder_data();
    void interfaceNamesOutsideTheNetFolder();
    void interfaceFifoDoesNotBlock();
};

// Only bit 7, 0x80, decides. 0xB0 is 0x80 + 0x30 and has it, 0x30 lacks it, and 0x7F sets the
// seven other bits to show that none of them counts.
void TestCarrierSources::registerBitSeven_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("carrier");
    QTest::newRow("0xB0 carrier") << 0xB0 << true;
    QTest::newRow("0x30 no carrier") << 0x30 << false;
    QTest::newRow("0x80 alone") << 0x80 << true;
    QTest::newRow("0x7F all but DCD") << 0x7F << false;
}

void TestCarrierSources::registerBitSeven() {
    QFETCH(int, status);
    QFETCH(bool, carrier);
    QTemporaryDir dir;
    // Values from 0x80 up turn negative where char is signed, so the source has to test the bit
    // and not compare the byte as a number.
    const QString path = WriteRegisterFile(dir, Com2Status, static_cast<char>(status));
    int reports = 0;
    RegisterCarrierSource source(path, Com2Status, [&](const QString&) { ++reports; });
    QCOMPARE(source.CarrierPresent(), carrier);
    // The second read must give the same answer: reading does not use up the status or move on in
    // the file.
    QCOMPARE(source.CarrierPresent(), carrier);
    QCOMPARE(reports, 0);
    QVERIFY(source.Problem().isEmpty());
}

void TestCarrierSources::registerMissingFileReportedOnce() {
    QStringList reports;
    RegisterCarrierSource source(QStringLiteral("/nonexistent/port"), Com2Status,
                                 [&](const QString& problem) { reports.append(problem); });
    // Four failed ticks make one report, as a tick comes again and again and would otherwise
    // repeat the message for as long as the file is missing.
    for (int tick = 0; tick < 4; ++tick) {
        QVERIFY(!source.CarrierPresent());
    }
    QCOMPARE(reports.size(), 1);
    // Only the start is compared, as the rest of the message gives the cause.
    QVERIFY(reports.front().startsWith(QStringLiteral("Cannot open /nonexistent/port: ")));
    QCOMPARE(source.Problem(), reports.front());
}

void TestCarrierSources::registerRecoversWhenTheFileGrows() {
    QTemporaryDir dir;
    // The file has 11 bytes, so offset 766 lies past its end. Its last byte does have bit 7 set; a
    // source that took it for the register would wrongly see a carrier.
    const QString path = WriteRegisterFile(dir, 10, '\x80');
    QStringList reports;
    RegisterCarrierSource source(path, Com2Status,
                                 [&](const QString& problem) { reports.append(problem); });
    QVERIFY(!source.CarrierPresent());
    QVERIFY(!source.CarrierPresent());
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports.front().contains(QStringLiteral("register at 766")));

    // The same path now holds 767 bytes. The source must look again after its failure, find the
    // carrier and drop the old problem text.
    WriteRegisterFile(dir, Com2Status, '\xB0');
    QVERIFY(source.CarrierPresent());
    QVERIFY(source.Problem().isEmpty());
}

void TestCarrierSources::registerOnlyFromAFileOrThePort_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << u"fifo"_s;
    QTest::newRow("folder") << u"folder"_s;
    QTest::newRow("another device") << u"/dev/null"_s;
}

// A FIFO named as the register file would stop the tick, and the program with it, in its open
// until a writer came; it, a folder and any device but the port are refused at once, once.
void TestCarrierSources::registerOnlyFromAFileOrThePort() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // For the device row the kind is itself the path; the other two are replaced by something made
    // in the temporary folder.
    QString path = kind;
    if (kind == u"fifo"_s) {
        path = dir.filePath(u"ports"_s);
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    } else if (kind == u"folder"_s) {
        path = dir.path();
    }
    QStringList reports;
    RegisterCarrierSource source(path, Com2Status,
                                 [&](const QString& problem) { reports.append(problem); });
    QVERIFY(!source.CarrierPresent());
    QVERIFY(!source.CarrierPresent());
    // Comparing the whole list checks the wording and, after two reads, also that there was just
    // one report.
    QCOMPARE(reports, QStringList{u"Cannot read the modem status register from "_s + path +
                                  u": it is neither a file nor the port device"_s});
}

void TestCarrierSources::driverMissingDeviceReportedOnce() {
    QStringList reports;
    DriverCarrierSource source(QStringLiteral("/dev/nonexistent-tty"),
                               [&](const QString& problem) { reports.append(problem); });
    QVERIFY(!source.CarrierPresent());
    QVERIFY(!source.CarrierPresent());
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports.front().startsWith(QStringLiteral("Cannot open /dev/nonexistent-tty: ")));
}

// A pseudo terminal has no modem lines on most kernels (TIOCMGET fails there): the source then
// says so once. Either way it leaves the terminal's settings and its shared use alone.
void TestCarrierSources::driverOnPseudoTerminal() {
    Pty pty;
    // Without a pair there is no terminal to test, and the calls below would work on a descriptor
    // of -1.
    QVERIFY(!pty.slaveName.isEmpty());
    termios before{};
    QCOMPARE(::tcgetattr(pty.slave, &before), 0);
    int lines = 0;
    // The kernel is asked first, through the test's own descriptor, so the expected answer fits
    // the machine the test runs on. If the call fails, no carrier is expected whatever lines
    // holds.
    const bool driverKnowsLines = ::ioctl(pty.slave, TIOCMGET, &lines) == 0;

    QStringList reports;
    DriverCarrierSource source(pty.slaveName,
                               [&](const QString& problem) { reports.append(problem); });
    for (int tick = 0; tick < 3; ++tick) {
        QCOMPARE(source.CarrierPresent(), driverKnowsLines && (lines & TIOCM_CD) != 0);
    }
    if (driverKnowsLines) {
        QVERIFY(reports.isEmpty());
    } else {
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.front().startsWith(QStringLiteral("Cannot read the modem lines of ") +
                                           pty.slaveName + QStringLiteral(": ")));
    }

    // Settings belong to the terminal and not to one descriptor, so a change made by the source
    // would be seen through the test's own. The source is still alive here, so nothing it might
    // put back at its end can hide a change.
    termios after{};
    QCOMPARE(::tcgetattr(pty.slave, &after), 0);
    QCOMPARE(after.c_cflag, before.c_cflag);
    QCOMPARE(after.c_lflag, before.c_lflag);
    int exclusive = 0;
    // Exclusive mode would make later opens of the terminal by other programs fail with EBUSY;
    // zero means that it is not set.
    QCOMPARE(::ioctl(pty.slave, TIOCGEXCL, &exclusive), 0);
    QCOMPARE(exclusive, 0);
}

// Two things must hold for a carrier: the lowest flag bit, which Linux sets while an interface is
// up, and a state of up or unknown. 0x1091 and 0x1003 have that bit and 0x1002 does not, so a
// state of up left behind on an interface that was set down does not count. Flags that cannot be
// read as a number count as not up.
void TestCarrierSources::interfaceState_data() {
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("operstate");
    QTest::addColumn<bool>("carrier");
    // ppp and tun keep no operational state: up and "unknown" is how they look online.
    QTest::newRow("ppp0 online") << QByteArray("0x1091") << QByteArray("unknown") << true;
    QTest::newRow("wwan0 up") << QByteArray("0x1003") << QByteArray("up") << true;
    QTest::newRow("set down") << QByteArray("0x1002") << QByteArray("down") << false;
    QTest::newRow("set down, stale state") << QByteArray("0x1002") << QByteArray("up") << false;
    QTest::newRow("up without carrier") << QByteArray("0x1003") << QByteArray("down") << false;
    QTest::newRow("veth peer down")
        << QByteArray("0x1003") << QByteArray("lowerlayerdown") << false;
    QTest::newRow("dormant") << QByteArray("0x1003") << QByteArray("dormant") << false;
    QTest::newRow("flags not a number") << QByteArray("up") << QByteArray("up") << false;
    QTest::newRow("flags empty") << QByteArray() << QByteArray("up") << false;
}

void TestCarrierSources::interfaceState() {
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, operstate);
    QFETCH(bool, carrier);
    FakeSysfs sysfs;
    sysfs.SetInterface(QStringLiteral("ppp0"), flags, operstate);
    InterfaceCarrierSource source(sysfs.Folder(), QStringLiteral("ppp0"));
    QCOMPARE(source.CarrierPresent(), carrier);
    QVERIFY(source.Problem().isEmpty());
}

// ppp0 exists only while a connection does; every tick reads the interface anew.
void TestCarrierSources::interfaceComesAndGoesSilently() {
    FakeSysfs sysfs;
    // The source is made before its interface exists; a missing one is an ordinary state and not
    // an error.
    InterfaceCarrierSource source(sysfs.Folder(), QStringLiteral("ppp0"));
    QVERIFY(!source.CarrierPresent());
    sysfs.SetInterface(QStringLiteral("ppp0"), "0x1090", "down");
    QVERIFY(!source.CarrierPresent());
    sysfs.SetInterface(QStringLiteral("ppp0"), "0x1091", "unknown");
    QVERIFY(source.CarrierPresent());
    sysfs.RemoveInterface(QStringLiteral("ppp0"));
    QVERIFY(!source.CarrierPresent());
    QVERIFY(source.Problem().isEmpty());

    // Even a missing sysfs root is no problem to report, just no carrier.
    InterfaceCarrierSource nowhere(QStringLiteral("/nonexistent/sys"), QStringLiteral("ppp0"));
    QVERIFY(!nowhere.CarrierPresent());
    QVERIFY(nowhere.Problem().isEmpty());
}

// The name is what counts: a new ppp0 that took the place of the old one between two ticks is
// read, and an interface that was renamed is not followed under its old name.
void TestCarrierSources::interfaceReplacedOrRenamedBetweenReads() {
    FakeSysfs sysfs;
    sysfs.SetInterface(QStringLiteral("ppp0"), "0x1090", "down");
    InterfaceCarrierSource source(sysfs.Folder(), QStringLiteral("ppp0"));
    QVERIFY(!source.CarrierPresent());
    // Removing and making the interface again gives new files under the old name. A source that
    // held on to the earlier files would still answer from them.
    sysfs.RemoveInterface(QStringLiteral("ppp0"));
    sysfs.SetInterface(QStringLiteral("ppp0"), "0x1091", "unknown");
    QVERIFY(source.CarrierPresent());

    sysfs.SetInterface(QStringLiteral("wwan0"), FakeSysfs::DownFlags, "down");
    InterfaceCarrierSource wwan(sysfs.Folder(), QStringLiteral("wwan0"));
    QVERIFY(!wwan.CarrierPresent());
    const QString net = sysfs.Folder() + QStringLiteral("/class/net/");
    QVERIFY(QDir().rename(net + QStringLiteral("wwan0"), net + QStringLiteral("wwp0s20")));
    // The renamed interface is set up, so a source that followed it would now see a carrier. The
    // one asked for wwan0 must not, until an interface of that name appears again below.
    sysfs.SetInterface(QStringLiteral("wwp0s20"), FakeSysfs::UpFlags, "up");
    QVERIFY(!wwan.CarrierPresent());
    sysfs.SetInterface(QStringLiteral("wwan0"), FakeSysfs::UpFlags, "up");
    QVERIFY(wwan.CarrierPresent());
    QVERIFY(source.Problem().isEmpty() && wwan.Problem().isEmpty());
}

// Some of these names lead to folders that exist: the path back into net ends at eth0 itself, and
// the dots stay at or above the net folder.
void TestCarrierSources::interfaceNamesOutsideTheNetFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("path back into net") << QStringLiteral("../net/eth0");
    QTest::newRow("path into a folder") << QStringLiteral("eth0/lower");
}

// A name that no interface can have never reads the files it would point at.
void TestCarrierSources::interfaceNamesOutsideTheNetFolder() {
    QFETCH(QString, name);
    FakeSysfs sysfs;
    sysfs.SetInterface(QStringLiteral("eth0"), FakeSysfs::UpFlags, "up");
    sysfs.SetInterface(name, FakeSysfs::UpFlags, "up");
    // The plain name has to show a carrier first. This proves that the tree is readable, so that
    // the refusal on the next line comes from the name and not from files that were never there.
    QVERIFY(InterfaceCarrierSource(sysfs.Folder(), QStringLiteral("eth0")).CarrierPresent());
    QVERIFY(!InterfaceCarrierSource(sysfs.Folder(), name).CarrierPresent());
}

// A stand-in tree may hold anything; a FIFO where the flags belong reads as no interface at
// once instead of stopping the tick until a writer comes.
void TestCarrierSources::interfaceFifoDoesNotBlock() {
    FakeSysfs sysfs;
    sysfs.SetInterface(QStringLiteral("ppp0"), "0x1091", "unknown");
    const QString flags = sysfs.Folder() + QStringLiteral("/class/net/ppp0/flags");
    // mkfifo fails if the path exists, so the flags file is removed first. The state is left at
    // unknown, which would count as online, so the flags alone decide the answer.
    QVERIFY(QFile::remove(flags));
    QCOMPARE(::mkfifo(flags.toLocal8Bit().constData(), 0600), 0);
    QVERIFY(!InterfaceCarrierSource(sysfs.Folder(), QStringLiteral("ppp0")).CarrierPresent());
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCarrierSources)
#include "test_carriersources.moc"

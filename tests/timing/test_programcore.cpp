/*
 * Runs a ProgramCore through start-up, showing of the timer window, timing and shut-down, over
 * files in a temporary folder and with fakes for the clock, the prompts, the views and the
 * launched programs. A test writes its settings and definition files first, because FormCreate
 * reads them. PrepareTimerWindow then turns the settings into a carrier source and fills the view,
 * and FormDestroy writes the settings back. Results are taken from the core, from what the fakes
 * recorded and from the files left on disk. Claiming a log and choosing a carrier for the first
 * run are tested apart from that path.
 */
#include "ManualClock.h"
#include "RecordingPrompts.h"
#include "TempHome.h"
#include "TimingFakes.h"
#include "platform/DataLocations.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"
#include "timing/FirstRunCarrier.h"
#include "timing/IniFile.h"
#include "timing/ProgramCore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The core over a data folder, with the carrier read from a stand-in port file when the test
// writes one.
struct Core {
    // The view is attached in the constructor body, when all members exist, so a test can go
    // straight on to FormCreate.
    explicit Core(const TempHome& home)
        : locations(DataLocations::InFolder(home.Path(QString()))) {
        core.ShowOn(view, extraData);
    }

    // Members are initialised in the order of their declaration. The core comes last because it is
    // built from the locations and the fakes; it is therefore also destroyed first, while they
    // still exist.
    DataLocations locations;
    ManualClock clock;
    RecordingPrompts prompts;
    FakeTimerView view;
    FakeAdditionalData extraData;
    FakePrograms programs;
    ProgramCore core{locations, CoreSeams{clock, prompts, programs}};
};

// The tests write this record before NetRecord, so ABC has index 0 and NET index 1. A selected
// index of 1 proves that a service was looked up, since 0 is also what remains when none was
// found.
const QString AbcRecord = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Abc")},
                                       {ServiceField::Id, QStringLiteral("ABC")}});
// With no fields given, ServiceLine yields a record with the id NET and the name Net, on which the
// expectations below rely.
const QString NetRecord = ServiceLine({});

} // namespace

class TestProgramCore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests. The current date format is shared static state,
    // and the default one gives the month/day/year texts, such as 12/24/26, that are expected
    // below.
    void initTestCase() { DateFormat::SetCurrent(DateFormat{}); }

    void firstRunWithoutFiles();
    void savedSettingsAreUsed();
    // Qt Test calls a slot with the suffix _data first and then runs the slot of the same name
    // once for each row, so the two names must be kept in step.
    void commandLineSelectsServiceAndLaunches_data();
    void commandLineSelectsServiceAndLaunches();
    void unreadableDefinitionFileDoesNotStopStartUp();
    void showingConfiguresPortAndFillsIds();
    void chosenPortTakesEffectAtOnce();
    void chosenDetection_data();
    void chosenDetection();
    void carrierProblemIsToldOnce();
    void sessionRunsOverTheCore();
    void oneCopyTimesIntoALog();
    void firstRunPreselectsTheCarrierThisMachineHas_data();
    void firstRunPreselectsTheCarrierThisMachineHas();
};

// The port is 0 until TakeFirstRun reports a first run and puts port 2 in its place. The second
// call returns false, so a caller acts on the first run once.
void TestProgramCore::firstRunWithoutFiles() {
    TempHome home;
    {
        // The core lives in an inner block so that it is gone before the settings are read below:
        // they are then what really reached the disk.
        Core c(home);
        c.core.FormCreate({});
        QVERIFY(QFileInfo::exists(home.Path(QStringLiteral("brevolnt.sdf"))));
        QVERIFY(QFileInfo::exists(home.Path(QStringLiteral("brevolnt.adf"))));
        QCOMPARE(c.core.CurrentModemSetup().port, 0);
        QVERIFY(c.core.TakeFirstRun());
        QCOMPARE(c.core.CurrentModemSetup().port, 2);
        QVERIFY(!c.core.TakeFirstRun());
        c.core.PrepareTimerWindow();
        QCOMPARE(c.core.Carrier().PortAddress(), 766);
        c.core.FormDestroy(0, 1200);
        QVERIFY(c.prompts.errors.isEmpty());
    }
    IniFile ini(home.Path(QStringLiteral("brevolnt.ini")));
    QCOMPARE(ini.ReadInteger(u"Modem", u"Port", 0), 2);
    QCOMPARE(ini.ReadString(u"Log", u"Name", QString()), home.Path(QStringLiteral("brevolnt.bvl")));
    // The fallback of -1 tells a missing key from a stored 0. Had FormDestroy not written Top,
    // this would read -1.
    QCOMPARE(ini.ReadInteger(u"TimeWindow", u"Top", -1), 0);
    QCOMPARE(ini.ReadInteger(u"TimeWindow", u"Left", -1), 1200);
}

void TestProgramCore::savedSettingsAreUsed() {
    TempHome home;
    const QString log = home.Path(QStringLiteral("other.bvl"));
    home.Write(QStringLiteral("brevolnt.ini"),
               "[Modem]\r\nPort=3\r\n[Log]\r\nName=" + log.toUtf8() + "\r\n");
    Core c(home);
    c.core.FormCreate({});
    QCOMPARE(c.core.CurrentModemSetup().port, 3);
    // A port saved in the settings means that this is no first run, so the 3 is not replaced by
    // the preselected 2.
    QVERIFY(!c.core.TakeFirstRun());
    QCOMPARE(c.core.Parts().log.LogFileName(), log);
}

void TestProgramCore::commandLineSelectsServiceAndLaunches_data() {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<int>("selectedIndex");
    QTest::addColumn<int>("starts");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("none") << QStringList() << 0 << 0 << QStringList();
    QTest::newRow("service in lower case")
        << QStringList{QStringLiteral("net")} << 1 << 0 << QStringList();
    QTest::newRow("service and application")
        << QStringList{QStringLiteral("NET"), QStringLiteral("dial")} << 1 << 1 << QStringList();
    // An empty first parameter stands for no service: the index stays 0 without a warning, and the
    // second parameter is still taken as the application.
    QTest::newRow("application alone")
        << QStringList{QString(), QStringLiteral("dial")} << 0 << 1 << QStringList();
    // The warning shows the service id in upper case, ZZ for zz, whereas the application id in the
    // next row is shown as it was typed.
    QTest::newRow("unknown service, start-up goes on")
        << QStringList{QStringLiteral("zz"), QStringLiteral("dial")} << 0 << 1
        << QStringList{QStringLiteral(
               "Cannot locate any service record for ZZ\r\n which is valid for this time")};
    QTest::newRow("unknown application")
        << QStringList{QStringLiteral("net"), QStringLiteral("mail")} << 1 << 0
        << QStringList{QStringLiteral("Cannot Locate/Start Application with Id mail")};
}

void TestProgramCore::commandLineSelectsServiceAndLaunches() {
    QFETCH(QStringList, parameters);
    QFETCH(int, selectedIndex);
    QFETCH(int, starts);
    QFETCH(QStringList, warnings);
    TempHome home;
    home.Write(QStringLiteral("brevolnt.sdf"),
               (AbcRecord + QStringLiteral("\r\n") + NetRecord + QStringLiteral("\r\n")).toUtf8());
    // The id is stored as DIAL and the rows pass dial, so a start is counted only if the lookup
    // ignores case.
    home.Write(QStringLiteral("brevolnt.adf"),
               AppLine(QStringLiteral("DIAL"), QStringLiteral("/opt/dial -q")).toUtf8());
    Core c(home);
    c.core.FormCreate(parameters);
    QCOMPARE(c.core.Parts().serviceDefs.Count(), 2);
    QCOMPARE(c.core.Parts().session.State().selectedIndex, selectedIndex);
    QCOMPARE(c.programs.starts, starts);
    QCOMPARE(c.prompts.warnings, warnings);
}

void TestProgramCore::unreadableDefinitionFileDoesNotStopStartUp() {
    TempHome home;
    // A folder under the file's name exists but cannot be opened as a file, so the load fails
    // whatever rights the user running the test has.
    QVERIFY(QDir(home.Path(QString())).mkdir(QStringLiteral("brevolnt.sdf")));
    home.Write(QStringLiteral("brevolnt.ini"), "[Modem]\nPort=4\n");
    home.Write(QStringLiteral("brevolnt.adf"),
               AppLine(QStringLiteral("DIAL"), QStringLiteral("dial")).toUtf8());
    Core c(home);
    c.core.FormCreate({QString(), QStringLiteral("dial")});
    QCOMPARE(c.prompts.errors, QStringList{QStringLiteral("Cannot open file ") +
                                           home.Path(QStringLiteral("brevolnt.sdf"))});
    // The settings and the application list are still read after the failed load: port 4 comes
    // from the one and the single start from the other.
    QCOMPARE(c.core.CurrentModemSetup().port, 4);
    QCOMPARE(c.programs.starts, 1);
}

void TestProgramCore::showingConfiguresPortAndFillsIds() {
    TempHome home;
    home.Write(QStringLiteral("brevolnt.sdf"),
               (AbcRecord + QStringLiteral("\r\n") + NetRecord + QStringLiteral("\r\n")).toUtf8());
    // The COM2 key replaces the base address of port 2. 0x2E8 is 744 and the address read is six
    // above it, hence the 750 below; without the key it is 766, as in firstRunWithoutFiles.
    home.Write(QStringLiteral("brevolnt.ini"), "[Modem]\nPort=2\nCOM2=0x2E8\n");
    Core c(home);
    c.core.FormCreate({QStringLiteral("net")});
    // A leftover text is put into the view, so that the last check shows PrepareTimerWindow
    // clearing it and not merely finding it empty.
    c.view.timeInfo = QStringLiteral("00:01:00");
    c.core.PrepareTimerWindow();
    QCOMPARE(c.core.Carrier().PortAddress(), 750);
    QCOMPARE(c.view.ids, (QStringList{QStringLiteral("ABC"), QStringLiteral("NET")}));
    QCOMPARE(c.view.selected, 1);
    QVERIFY(c.view.timeInfo.isEmpty());
}

void TestProgramCore::chosenPortTakesEffectAtOnce() {
    TempHome home;
    home.Write(QStringLiteral("brevolnt.ini"), "[Modem]\nPort=3\n");
    Core c(home);
    c.core.FormCreate({});
    c.core.PrepareTimerWindow();
    QCOMPARE(c.core.Carrier().PortAddress(), 1006);
    // The choice is a whole setup, so it starts from the one in use and changes the port alone.
    ModemSetup chosen = c.core.CurrentModemSetup();
    chosen.port = 1;
    c.core.ChooseModem(chosen);
    // No second PrepareTimerWindow comes before this: ChooseModem itself has to move the carrier
    // from 1006 to 1022.
    QCOMPARE(c.core.Carrier().PortAddress(), 1022);
    c.core.FormDestroy(0, 0);
    const QByteArray written = home.Read(QStringLiteral("brevolnt.ini"));
    // The blank line right after Port ends the section, so this also proves that no method, device
    // or interface key was added for values that did not change.
    QVERIFY2(written.startsWith("[Modem]\r\nPort=1\r\n\r\n"), written.constData());
}

void TestProgramCore::chosenDetection_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("device");    // for port 2, as the dialog's field holds it
    QTest::addColumn<QString>("interface"); // as the dialog's field holds it
    QTest::addColumn<QByteArray>("after");  // the [Modem] section at program end
    // The device field holds /dev/ttyS1, which port 2 uses without a Device2 key, so the file
    // gains the method and the interface but no device.
    QTest::newRow("interface wwan0")
        << QByteArray("[Modem]\nPort=2\n") << int(CarrierMethod::Interface)
        << QStringLiteral("/dev/ttyS1") << QStringLiteral("wwan0")
        << QByteArray("[Modem]\r\nPort=2\r\nMethod=interface\r\nInterface=wwan0\r\n\r\n");
    QTest::newRow("USB device for COM2")
        << QByteArray("[Modem]\nPort=2\nMethod=interface\n") << int(CarrierMethod::Driver)
        << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("ppp0")
        << QByteArray("[Modem]\r\nPort=2\r\nMethod=driver\r\nDevice2=/dev/ttyUSB0\r\n\r\n");
    // Driver is chosen, yet no Method key appears, because driver already applies when the key is
    // absent. An empty field means no change, so the names in the file must survive.
    QTest::newRow("empty fields keep what is in use")
        << QByteArray("[Modem]\nPort=2\nDevice2=/dev/ttyACM0\nInterface=usb0\n")
        << int(CarrierMethod::Driver) << QString() << QString()
        << QByteArray("[Modem]\r\nPort=2\r\nDevice2=/dev/ttyACM0\r\nInterface=usb0\r\n\r\n");
    QTest::newRow("register") << QByteArray("[Modem]\nPort=2\n") << int(CarrierMethod::Register)
                              << QStringLiteral("/dev/ttyS1") << QStringLiteral("ppp0")
                              << QByteArray("[Modem]\r\nPort=2\r\nMethod=register\r\n\r\n");
}

// The dialog's choice is what the next tick reads, and only what it changed reaches the file.
void TestProgramCore::chosenDetection() {
    QFETCH(QByteArray, before);
    QFETCH(int, method);
    QFETCH(QString, device);
    QFETCH(QString, interface);
    QFETCH(QByteArray, after);
    TempHome home;
    home.Write(QStringLiteral("brevolnt.ini"), before);
    Core c(home);
    c.core.FormCreate({});
    c.core.PrepareTimerWindow();
    ModemSetup chosen = c.core.CurrentModemSetup();
    chosen.method = static_cast<CarrierMethod>(method);
    // Ports count from 1 and devices from 0, so index 1 belongs to port 2, the port of all the
    // rows.
    chosen.devices[1] = device;
    chosen.interfaceName = interface;
    c.core.ChooseModem(chosen);
    const CarrierSetup& setup = c.core.Carrier().Setup();
    QCOMPARE(setup.method, chosen.method);
    if (setup.method == CarrierMethod::Interface) {
        QCOMPARE(setup.interfaceName, interface);
    }
    // With an empty field the setup keeps the device in use, and a comparison with the field would
    // fail. The check of the written file covers that row.
    if (setup.method == CarrierMethod::Driver && !device.isEmpty()) {
        QCOMPARE(setup.device, device);
    }
    c.core.FormDestroy(0, 0);
    const QByteArray written = home.Read(QStringLiteral("brevolnt.ini"));
    QVERIFY2(written.startsWith(after), written.constData());
}

void TestProgramCore::carrierProblemIsToldOnce() {
    TempHome home;
    const QString missing = home.Path(QStringLiteral("no-port"));
    home.Write(QStringLiteral("brevolnt.ini"),
               "[Modem]\nPort=2\nMethod=register\nRegisterFile=" + missing.toUtf8() + '\n');
    Core c(home);
    c.core.FormCreate({});
    c.core.PrepareTimerWindow();
    // Five calls of PrepareTimerWindow and four ticks meet the same missing file, but one report
    // is expected: the window is told when the problem changes, not at each attempt.
    for (int tick = 0; tick < 4; ++tick) {
        c.core.Parts().session.Tick();
        c.core.PrepareTimerWindow();
    }
    // Told to the timer window once, and in no box: timing by hand goes on undisturbed.
    QVERIFY(c.prompts.warnings.isEmpty());
    QCOMPARE(c.view.carrierProblems.size(), 1);
    QVERIFY(c.view.carrierProblems.front().startsWith(QStringLiteral("Cannot open ") + missing));
    QCOMPARE(c.core.Carrier().Problem(), c.view.carrierProblems.front());

    // Once the port reads, the window hears that too.
    home.Write(QStringLiteral("no-port"), QByteArray(1024, '\0'));
    // The 1024 zero bytes reach past offset 766, which port 2 reads, so the problem ends. The
    // empty text is how the window learns of it.
    c.core.Parts().session.Tick();
    QCOMPARE(c.view.carrierProblems.size(), 2);
    QCOMPARE(c.view.carrierProblems.back(), QString());
}

// The carrier from a stand-in port file to the record in the log file.
void TestProgramCore::sessionRunsOverTheCore() {
    TempHome home;
    // The file stands in for the port space, and the byte at offset 766 is the one port 2 reads.
    // With 0x80 there the first tick starts a session; with 0x30, whose top bit is clear, the next
    // tick ends it.
    QByteArray ports(1024, '\0');
    ports[766] = '\x80';
    const QString portFile = home.Write(QStringLiteral("ports"), ports);
    home.Write(QStringLiteral("brevolnt.ini"),
               "[Modem]\nPort=2\nMethod=register\nRegisterFile=" + portFile.toUtf8() + '\n');
    home.Write(QStringLiteral("brevolnt.sdf"), (NetRecord + QStringLiteral("\r\n")).toUtf8());
    Core c(home);
    c.core.FormCreate({});
    c.core.PrepareTimerWindow();
    c.core.Parts().session.Tick();
    QVERIFY(c.core.Parts().session.Running());
    // The clock moves by hand, so the logged duration is exactly 00:00:05 and the test does not
    // wait for it.
    c.clock.Advance(5000);
    ports[766] = '\x30';
    home.Write(QStringLiteral("ports"), ports);
    c.core.Parts().session.Tick();
    QVERIFY(!c.core.Parts().session.Running());
    QCOMPARE(c.core.Parts().logLines.Count(), 1);
    QVERIFY(
        home.Read(QStringLiteral("brevolnt.bvl")).startsWith("12/24/26\t10:15\tNet\t00:00:05\t"));
}

// Two data folders whose settings name one log: the copy that claims it first times into it;
// the other is refused it, and so is a change of the first copy's file to a log that a third
// copy times into. A log switched from is free for the next copy.
void TestProgramCore::oneCopyTimesIntoALog() {
    // The folders are declared before the cores, so the cores are destroyed first, while their
    // files still exist. The first folder has no settings, and its log therefore gets the default
    // name that the second folder's settings spell out.
    TempHome homes[3];
    const QString shared = homes[0].Path(QStringLiteral("brevolnt.bvl"));
    homes[1].Write(QStringLiteral("brevolnt.ini"), "[Log]\r\nName=" + shared.toUtf8() + "\r\n");
    Core first(homes[0]);
    Core second(homes[1]);
    Core third(homes[2]);
    for (Core* c : {&first, &second, &third}) {
        c->core.FormCreate({});
    }
    QVERIFY(first.core.ClaimLog());
    QVERIFY(!second.core.ClaimLog());
    // All three copies run inside the test's own process, so the message names this process. The
    // claim has to tell copies apart, not just processes.
    QCOMPARE(second.prompts.errors,
             QStringList{QStringLiteral("Cannot time sessions into the log %1: another running "
                                        "copy of Brevolant (process %2) times sessions into "
                                        "it.\r\nThis copy ends; the other goes on timing.")
                             .arg(shared)
                             .arg(QCoreApplication::applicationPid())});
    QVERIFY(third.core.ClaimLog());

    LogStore& log = first.core.Parts().log;
    const QString taken = homes[2].Path(QStringLiteral("brevolnt.bvl"));
    // The third copy holds this log. The refusal must come before the name changes, or the first
    // copy would go on under a log that it does not own.
    QVERIFY_THROWS_EXCEPTION(FileError, log.OpenLogFile(taken));
    QCOMPARE(log.LogFileName(), shared);
    const QString other = homes[0].Path(QStringLiteral("other.bvl"));
    // Saving under another name moves the claim too: the first copy now holds other.bvl and gives
    // up the shared log, which the second copy can claim at the end.
    log.SaveLogFileAs(other);
    QCOMPARE(log.LogFileName(), other);
    // The same file under another name is the copy's own already.
    log.SetLogFileName(homes[0].Path(QStringLiteral("./other.bvl")));
    QVERIFY(second.core.ClaimLog());
}

void TestProgramCore::firstRunPreselectsTheCarrierThisMachineHas_data() {
    QTest::addColumn<QStringList>("serial");
    QTest::addColumn<QStringList>("interfaces");
    QTest::addColumn<QString>("defaultRoute");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("chosen"); // COM2's device or the interface
    const int driver = int(CarrierMethod::Driver);
    const int interface = int(CarrierMethod::Interface);
    // The rows pin the order of preference. Here COM2's own device wins over the other serial
    // device and over the interface with the default route.
    QTest::newRow("COM2's own device")
        << QStringList{u"/dev/ttyS0"_s, u"/dev/ttyS1"_s} << QStringList{u"eth0"_s} << u"eth0"_s
        << driver << u"/dev/ttyS1"_s;
    QTest::newRow("a USB modem") << QStringList{u"/dev/ttyUSB0"_s} << QStringList{u"ppp0"_s}
                                 << u"ppp0"_s << driver << u"/dev/ttyUSB0"_s;
    // The default route is on eth0, but wwan0 is chosen: the kind of link counts before the route.
    // The route decides in the row with eth0 and wlan0, where neither name is of a preferred kind.
    QTest::newRow("a mobile link before the default route")
        << QStringList() << QStringList{u"eth0"_s, u"wwan0"_s} << u"eth0"_s
        << interface << u"wwan0"_s;
    QTest::newRow("a dial-up link") << QStringList() << QStringList{u"enp3s0"_s, u"ppp1"_s}
                                    << u"enp3s0"_s << interface << u"ppp1"_s;
    QTest::newRow("a phone's tethering")
        << QStringList() << QStringList{u"usb0"_s} << QString() << interface << u"usb0"_s;
    QTest::newRow("the default route's") << QStringList() << QStringList{u"eth0"_s, u"wlan0"_s}
                                         << u"wlan0"_s << interface << u"wlan0"_s;
    // With nothing to choose from, the setup keeps what it had: the driver method and /dev/ttyS1.
    QTest::newRow("nothing found")
        << QStringList() << QStringList() << QString() << driver << u"/dev/ttyS1"_s;
}

// The port stays COM2; the way its carrier is read is the one this machine has.
void TestProgramCore::firstRunPreselectsTheCarrierThisMachineHas() {
    QFETCH(QStringList, serial);
    QFETCH(QStringList, interfaces);
    QFETCH(QString, defaultRoute);
    QFETCH(int, method);
    QFETCH(QString, chosen);
    TempHome home;
    // FormCreate is not called, since just the default setup is needed. The links come from the
    // row, so the result does not depend on the machine that runs the test.
    Core c(home);
    ModemSetup first = c.core.CurrentModemSetup();
    first.port = 2;
    const ModemSetup setup = FirstRunCarrier(first, MachineLinks{serial, interfaces, defaultRoute});
    QCOMPARE(setup.port, 2);
    QCOMPARE(int(setup.method), method);
    // One column holds the expected text for two fields, and the method tells which of them it
    // belongs to.
    QCOMPARE(setup.method == CarrierMethod::Driver ? setup.devices.at(1) : setup.interfaceName,
             chosen);
}

// This main creates a QCoreApplication, so the test needs no display. The moc output is included
// below because a class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestProgramCore)
#include "test_programcore.moc"

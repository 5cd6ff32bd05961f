#include "FakeSysfs.h"
#include "TempHome.h"
#include "TimingFakes.h"
#include "platform/DataLocations.h"
#include "timing/CarrierDetection.h"
#include "timing/Settings.h"

#include <QTest>

namespace {

// Stands in for the machine's sources and remembers what it was asked to read.
struct RecordingFactory {
    QList<CarrierSetup> made;
    // The returned function keeps a pointer to this recorder, which therefore has to outlive the
    // detection using it; the tests declare it first, so it is destroyed last. Each source asked
    // for adds one entry to made.
    CarrierSourceFactory Factory() {
        return [this](const CarrierSetup& setup, CarrierProblemHandler onProblem) {
            made.append(setup);
            return MakeCarrierSource(setup, std::move(onProblem));
        };
    }
};

// A stand-in for the I/O ports: the status registers of COM1 to COM4 with their own values.
QByteArray Ports(std::initializer_list<std::pair<int, char>> registers) {
    // A byte's offset is its port address, so 1024 bytes cover 0 to 1023 and hold the highest
    // register used here, 1022. Registers not listed read as 0.
    QByteArray bytes(1024, '\0');
    for (const auto& [address, value] : registers) {
        bytes[address] = value;
    }
    return bytes;
}

} // namespace

class TestCarrierDetection : public QObject {
    Q_OBJECT

private slots:
    void portAddress_data();
    void portAddress();
    void otherPortKeepsConfiguration();
    void registerFollowsNewPortAtOnce();
    void changedKeyTakesEffectAtNextConfiguration();
    void driverDevice_data();
    void driverDevice();
    void sameSetupKeepsItsSource();
    void interfaceMethod_data();
    void interfaceMethod();
    void problemToldOnce();
    void networkManagerConnectionNamesItsId_data();
    void networkManagerConnectionNamesItsId();
};

// The expected address is the port's base plus 6, the offset of a UART's modem status register:
// COM1 is 0x3F8, or 1016, and gives 1022; COM2 is 0x2F8, or 760, and gives 766. An expected 0
// stands for no source at all.
void TestCarrierDetection::portAddress_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("address");
    QTest::newRow("COM1 default") << QByteArray() << 1 << 1022;
    QTest::newRow("COM2 default") << QByteArray() << 2 << 766;
    QTest::newRow("COM3 default") << QByteArray() << 3 << 1006;
    QTest::newRow("COM4 default") << QByteArray() << 4 << 750;
    // 0x2E8 is 744, and 744 + 6 = 750. The next row gives the same number with a $ prefix and with
    // section, key and digits in small letters.
    QTest::newRow("COM2=0x2E8") << QByteArray("[Modem]\r\nCOM2=0x2E8\r\n") << 2 << 750;
    QTest::newRow("COM2=$2e8") << QByteArray("[modem]\r\ncom2=$2e8\r\n") << 2 << 750;
    // 0x103F8 cut to its low 16 bits is 0x3F8, the default base of COM1, so the address is 1022
    // again.
    QTest::newRow("low 16 bits") << QByteArray("[Modem]\r\nCOM1=0x103F8\r\n") << 1 << 1022;
    QTest::newRow("unreadable key is the default")
        << QByteArray("[Modem]\r\nCOM2=two\r\n") << 2 << 766;
    // -6 + 6 is 0, the same value as for a port that was never configured.
    QTest::newRow("address 0 is never read") << QByteArray("[Modem]\r\nCOM1=-6\r\n") << 1 << 0;
    QTest::newRow("port 0 configures nothing") << QByteArray() << 0 << 0;
    QTest::newRow("port 5 configures nothing") << QByteArray() << 5 << 0;
}

void TestCarrierDetection::portAddress() {
    QFETCH(QByteArray, ini);
    QFETCH(int, port);
    QFETCH(int, address);
    TempHome home;
    home.Write(QStringLiteral("brevolnt.ini"), ini);
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    RecordingFactory factory;
    CarrierDetection detection(settings, factory.Factory());
    detection.ConfigurePort(port);
    QCOMPARE(detection.PortAddress(), address);
    // Address 0 must not reach the factory. The other rows get one source each, and the address is
    // kept although they name no method.
    QCOMPARE(factory.made.size(), address == 0 ? 0 : 1);
    if (address == 0) {
        QVERIFY(!detection.CarrierPresent());
        QVERIFY(detection.Problem().isEmpty());
    }
}

void TestCarrierDetection::otherPortKeepsConfiguration() {
    TempHome home;
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    CarrierDetection detection(settings);
    detection.ConfigurePort(3);
    detection.ConfigurePort(9);
    QCOMPARE(detection.PortAddress(), 1006);
}

// The modem dialog's OK with COM3 switches detection to 1006 at once.
void TestCarrierDetection::registerFollowsNewPortAtOnce() {
    TempHome home;
    // Bit 0x80 is the carrier bit of the modem status register. COM2's 0xB0 is 0x80 + 0x30 and has
    // it; COM3's 0x30 lacks just that bit, so the answer changes only if the new address is really
    // read.
    const QString ports =
        home.Write(QStringLiteral("ports"), Ports({{766, '\xB0'}, {1006, '\x30'}}));
    home.Write(QStringLiteral("brevolnt.ini"),
               "[Modem]\nMethod=register\nRegisterFile=" + ports.toUtf8() + '\n');
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    CarrierDetection detection(settings);
    detection.ConfigurePort(2);
    QVERIFY(detection.CarrierPresent());
    detection.ConfigurePort(3);
    QCOMPARE(detection.PortAddress(), 1006);
    QVERIFY(!detection.CarrierPresent());
}

void TestCarrierDetection::changedKeyTakesEffectAtNextConfiguration() {
    TempHome home;
    const QString ports =
        home.Write(QStringLiteral("ports"), Ports({{766, '\x30'}, {750, '\x80'}}));
    const QByteArray modem = "[Modem]\nMethod=register\nRegisterFile=" + ports.toUtf8() + '\n';
    home.Write(QStringLiteral("brevolnt.ini"), modem);
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    CarrierDetection detection(settings);
    detection.ConfigurePort(2);
    QVERIFY(!detection.CarrierPresent());
    // The text in modem ends inside the [Modem] section, so the added line belongs to it. Settings
    // is not told of the change and has to notice the rewritten file itself.
    home.Write(QStringLiteral("brevolnt.ini"), modem + "COM2=0x2E8\n");
    // The source made for 766 is still in use, so the new key has no effect yet.
    QVERIFY(!detection.CarrierPresent());
    detection.ConfigurePort(2);
    QCOMPARE(detection.PortAddress(), 750);
    QVERIFY(detection.CarrierPresent());
}

// Without a device key, port n is /dev/ttyS followed by n - 1, since Linux counts serial ports
// from 0: COM4 is ttyS3. Device2 replaces the path of port 2. Naming the driver method gives the
// same as naming none.
void TestCarrierDetection::driverDevice_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    QTest::newRow("COM1 default") << QByteArray() << 1 << QStringLiteral("/dev/ttyS0");
    QTest::newRow("COM4 default") << QByteArray() << 4 << QStringLiteral("/dev/ttyS3");
    QTest::newRow("Device2") << QByteArray("[Modem]\nDevice2=/dev/ttyUSB0\n") << 2
                             << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("Method=driver")
        << QByteArray("[Modem]\nMethod=driver\n") << 2 << QStringLiteral("/dev/ttyS1");
}

void TestCarrierDetection::driverDevice() {
    QFETCH(QByteArray, ini);
    QFETCH(int, port);
    QFETCH(QString, device);
    TempHome home;
    home.Write(QStringLiteral("brevolnt.ini"), ini);
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    RecordingFactory factory;
    CarrierDetection detection(settings, factory.Factory());
    detection.ConfigurePort(port);
    QCOMPARE(factory.made.size(), 1);
    QCOMPARE(factory.made.front().method, CarrierMethod::Driver);
    QCOMPARE(factory.made.front().device, device);
}

// Every showing of the timer window configures the port again: the same device stays open, and
// only a change of port, method or device makes a new source.
void TestCarrierDetection::sameSetupKeepsItsSource() {
    TempHome home;
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    RecordingFactory factory;
    CarrierDetection detection(settings, factory.Factory());
    detection.ConfigurePort(2);
    detection.ConfigurePort(2);
    QCOMPARE(factory.made.size(), 1);
    detection.ConfigurePort(1);
    QCOMPARE(factory.made.size(), 2);
    // The port stays 1 and just its device changes, from the default /dev/ttyS0 to /dev/ttyACM0,
    // which is enough for a third source.
    home.Write(QStringLiteral("brevolnt.ini"), "[Modem]\nDevice1=/dev/ttyACM0\n");
    detection.ConfigurePort(1);
    QCOMPARE(factory.made.size(), 3);
    QCOMPARE(factory.made.back().device, QStringLiteral("/dev/ttyACM0"));
}

void TestCarrierDetection::interfaceMethod_data() {
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("interfaceName"); // empty: nothing is read
    QTest::newRow("default ppp0") << QByteArray() << 2 << QStringLiteral("ppp0");
    QTest::newRow("Interface=wwan0")
        << QByteArray("Interface=wwan0\n") << 1 << QStringLiteral("wwan0");
    // COM1=-6 works out to address 0, which gets no source in the portAddress table. The interface
    // method does not need the address and must get its source all the same.
    QTest::newRow("no UART address needed")
        << QByteArray("COM1=-6\nInterface=wwan0\n") << 1 << QStringLiteral("wwan0");
    QTest::newRow("port 0 configures nothing") << QByteArray() << 0 << QString();
}

// The interface method reads the interface's state through the settings' sysfs folder; the
// port only has to be one of the four, as for every method.
void TestCarrierDetection::interfaceMethod() {
    QFETCH(QByteArray, keys);
    QFETCH(int, port);
    QFETCH(QString, interfaceName);
    TempHome home;
    FakeSysfs sysfs;
    home.Write(QStringLiteral("brevolnt.ini"),
               "[Modem]\nMethod=interface\nSysfsFolder=" + sysfs.Folder().toUtf8() + '\n' + keys);
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    RecordingFactory factory;
    CarrierDetection detection(settings, factory.Factory());
    detection.ConfigurePort(port);
    if (interfaceName.isEmpty()) {
        QVERIFY(factory.made.isEmpty());
        return;
    }
    QCOMPARE(factory.made.size(), 1);
    QCOMPARE(factory.made.front().method, CarrierMethod::Interface);
    QCOMPARE(factory.made.front().interfaceName, interfaceName);
    QCOMPARE(factory.made.front().sysfsFolder, sysfs.Folder());
    // The test has not set up the interface yet. That counts as no carrier and, as the last check
    // shows, not as a problem.
    QVERIFY(!detection.CarrierPresent());
    // Flags 0x1091 and 0x1090 differ in the lowest bit alone, which Linux sets while an interface
    // is up. The state says unknown both times, so the flag has to decide. No ConfigurePort comes
    // between, so each look must read the files afresh.
    sysfs.SetInterface(interfaceName, "0x1091", "unknown");
    QVERIFY(detection.CarrierPresent());
    sysfs.SetInterface(interfaceName, "0x1090", "unknown");
    QVERIFY(!detection.CarrierPresent());
    QVERIFY(detection.Problem().isEmpty());
}

void TestCarrierDetection::problemToldOnce() {
    TempHome home;
    const QString missing = home.Path(QStringLiteral("no-such-port"));
    home.Write(QStringLiteral("brevolnt.ini"),
               "[Modem]\nMethod=Register\nRegisterFile=" + missing.toUtf8() + '\n');
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    CarrierDetection detection(settings);
    QStringList told;
    detection.SetProblemHandler([&](const QString& problem) { told.append(problem); });
    detection.ConfigurePort(2);
    // Each round looks at the carrier and configures the port again. The file is missing in all
    // three, yet told must end up with one entry.
    for (int tick = 0; tick < 3; ++tick) {
        QVERIFY(!detection.CarrierPresent());
        detection.ConfigurePort(2);
    }
    QCOMPARE(told.size(), 1);
    QVERIFY(told.front().startsWith(QStringLiteral("Cannot open ") + missing));
    QCOMPARE(detection.Problem(), told.front());
}

// The ini file of the test maps Phone by name and cccc-3 by UUID. Sim 2 is not a key there, so its
// id has to be found through the UUID. Home has a metered mark but no id, so the result is empty.
void TestCarrierDetection::networkManagerConnectionNamesItsId_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("serviceId");
    QTest::newRow("by name") << QStringLiteral("Phone") << QStringLiteral("bbbb-2")
                             << QStringLiteral("NET");
    QTest::newRow("by UUID") << QStringLiteral("Sim 2") << QStringLiteral("cccc-3")
                             << QStringLiteral("WEB");
    QTest::newRow("unmapped") << QStringLiteral("Home") << QStringLiteral("aaaa-1") << QString();
}

// The source made by the programs' factory hears the chosen connection and the connections
// that have an id; the id of the one carrying comes from the settings.
void TestCarrierDetection::networkManagerConnectionNamesItsId() {
    QFETCH(QString, name);
    QFETCH(QString, uuid);
    QFETCH(QString, serviceId);
    TempHome home;
    home.Write(QStringLiteral("brevolnt.ini"),
               "[Modem]\nMethod=networkmanager\nConnection=*metered*\nMeteredOnly=1\n"
               "[Connections]\nPhone=NET\ncccc-3=WEB\n[Metered]\nHome=1\n");
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    NetworkCarrierChoice heard;
    CarrierDetection detection(
        settings, WithNetworkManager([&](const NetworkCarrierChoice& choice,
                                         CarrierProblemHandler) -> std::unique_ptr<CarrierSource> {
            heard = choice;
            auto carrier = std::make_unique<FakeCarrier>();
            carrier->present = true;
            // The source leaves the service id, the third value, empty; detection has to fill it
            // in from the settings.
            carrier->connection = {name, uuid, QString(), 0};
            return carrier;
        }));
    detection.ConfigurePort(2);
    // In order: the Connection key, MeteredOnly, the connections marked in [Metered] and the keys
    // of [Connections], where names and UUIDs stand side by side.
    QCOMPARE(heard, (NetworkCarrierChoice{QStringLiteral("*metered*"),
                                          true,
                                          {QStringLiteral("Home")},
                                          {QStringLiteral("Phone"), QStringLiteral("cccc-3")}}));
    QVERIFY(detection.CarrierPresent());
    QCOMPARE(detection.CarrierConnection().name, name);
    QCOMPARE(detection.CarrierConnection().serviceId, serviceId);
}

QTEST_GUILESS_MAIN(TestCarrierDetection)
#include "test_carrierdetection.moc"

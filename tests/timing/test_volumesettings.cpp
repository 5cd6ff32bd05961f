/*
 * Checks which network interface the settings name for byte counting, whether counters get made
 * for it, and how a changed choice reaches the ini file. Each test works on a temporary home
 * folder, and the table test adds a fake sysfs tree, so no real interface is read. The written
 * files are compared byte for byte, after a flush.
 */
#include "FakeSysfs.h"
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "timing/CarrierDetection.h"
#include "timing/ModemSetup.h"
#include "timing/Settings.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Which interface's bytes a session counts, and the counters made for it.
class TestVolumeSettings : public QObject {
    Q_OBJECT

private slots:
    void countedInterface_data();
    void countedInterface();
    void volumeInterfaceWritten();
    void modemSetupWritesTheVolumeInterfaceChanged();
};

void TestVolumeSettings::countedInterface_data() {
    QTest::addColumn<QByteArray>("modem");
    QTest::addColumn<QString>("counted");
    // Holds the interface index expected from the counters, with two special values: 0 when no
    // counters are made, -1 when they are made but give no reading.
    QTest::addColumn<int>("index");
    // Both keys are set to different interfaces to show that Interface wins with this method.
    QTest::newRow("interface method: the carrier's interface")
        << QByteArray("Method=interface\r\nInterface=wwan0\r\nVolumeInterface=ppp0\r\n")
        << u"wwan0"_s << 3;
    // Without an Interface key this method falls back to ppp0, and VolumeInterface is still passed
    // over.
    QTest::newRow("interface method: its default")
        << QByteArray("Method=interface\r\nVolumeInterface=wwan0\r\n") << u"ppp0"_s << 2;
    QTest::newRow("driver") << QByteArray("Method=driver\r\nVolumeInterface=ppp0\r\n") << u"ppp0"_s
                            << 2;
    // The key is in lower case here and must still be found.
    QTest::newRow("register") << QByteArray("Method=register\r\nvolumeinterface=wwan0\r\n")
                              << u"wwan0"_s << 3;
    QTest::newRow("networkmanager")
        << QByteArray("Method=networkmanager\r\nVolumeInterface=wwan0\r\n") << u"wwan0"_s << 3;
    QTest::newRow("driver without the key") << QByteArray("Method=driver\r\n") << QString() << 0;
    QTest::newRow("networkmanager with it empty")
        << QByteArray("Method=networkmanager\r\nVolumeInterface=\r\n") << QString() << 0;
    QTest::newRow("an interface that is not there")
        << QByteArray("VolumeInterface=usb0\r\n") << u"usb0"_s << -1;
}

// The counters read the interface named (its index, -1 when it is not there); none are made, 0,
// when no interface is named.
void TestVolumeSettings::countedInterface() {
    QFETCH(QByteArray, modem);
    QFETCH(QString, counted);
    QFETCH(int, index);
    FakeSysfs sysfs;
    // The last argument is the index that tells the two interfaces apart in the expected column: 2
    // for ppp0, 3 for wwan0.
    sysfs.SetByteCounters(u"ppp0"_s, "10", "20", "2");
    sysfs.SetByteCounters(u"wwan0"_s, "30", "40", "3");
    TempHome home;
    // The row's text comes last so that its keys fall in the [Modem] section, next to the folder
    // that points the counters at the fake tree.
    home.Write(u"brevolnt.ini"_s,
               "[Modem]\r\nSysfsFolder=" + sysfs.Folder().toLocal8Bit() + "\r\n" + modem);
    const Settings settings(DataLocations::InFolder(home.Path(QString())));
    QCOMPARE(settings.CountedInterface(), counted);
    const std::unique_ptr<ByteCounterSource> counters = MakeByteCounters(settings);
    // An interface that is named but not there still gets a counter source; only an empty name
    // gives null.
    QCOMPARE(counters != nullptr, index != 0);
    if (counters) {
        const std::optional<ByteCount> count = counters->ReadCounters();
        QCOMPARE(count ? count->interfaceIndex : -1, index);
    }
}

void TestVolumeSettings::volumeInterfaceWritten() {
    TempHome home;
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    // A missing key reads as empty; QString's comparison does not tell null from empty.
    QCOMPARE(settings.VolumeInterface(), QString());
    settings.SetVolumeInterface(u"ppp0"_s);
    // Flush comes before the file is read back, so the comparison does not depend on when the
    // settings write by themselves.
    settings.Flush();
    QCOMPARE(home.Read(u"brevolnt.ini"_s), QByteArray("[Modem]\r\nVolumeInterface=ppp0\r\n"));
    QCOMPARE(settings.VolumeInterface(), u"ppp0"_s);
}

// What the modem dialog shows and chooses: the key is written only when the choice changed it,
// emptied as well.
void TestVolumeSettings::modemSetupWritesTheVolumeInterfaceChanged() {
    TempHome home;
    home.Write(u"brevolnt.ini"_s, "[Modem]\r\nVolumeInterface=ppp0\r\n");
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    ModemSetup setup = ReadModemSetup(settings, 1);
    QCOMPARE(setup.volumeInterface, u"ppp0"_s);
    // Taken after the setup is read, so the comparison below covers only what choosing the same
    // setup again does.
    const quint64 writes = settings.WriteCount();
    ChooseModemSetup(settings, setup);
    QCOMPARE(settings.WriteCount(), writes);
    // Clearing the choice leaves the key in the file with an empty value instead of removing it,
    // and then no interface is counted.
    setup.volumeInterface.clear();
    ChooseModemSetup(settings, setup);
    settings.Flush();
    QCOMPARE(settings.CountedInterface(), QString());
    QCOMPARE(home.Read(u"brevolnt.ini"_s), QByteArray("[Modem]\r\nVolumeInterface=\r\n"));
}

QTEST_GUILESS_MAIN(TestVolumeSettings)
#include "test_volumesettings.moc"

/*
 * Checks what the serial device, network interface and default route lookups report for folders
 * and files made by the test instead of those of the machine. TempHome holds the device names and
 * the route table, FakeSysfs the tty types and the interfaces. Whole results are compared, so
 * order counts as well as content, and a missing folder or file has to give an empty result.
 */
#include "FakeSysfs.h"
#include "TempHome.h"
#include "platform/DefaultRoute.h"
#include "platform/PresentDevices.h"

#include <QDir>
#include <QTest>

class TestPresentDevices : public QObject {
    Q_OBJECT

private slots:
    void serialDevices();
    void networkInterfaces();
    void defaultRoute_data();
    void defaultRoute();
};

// The kernel makes ttyS0 to ttyS31 whether or not a UART answers; only found ones are offered.
void TestPresentDevices::serialDevices() {
    TempHome dev;
    // The names from ttySX on must not be offered. The others are expected as ttyS, ttyUSB, then
    // ttyACM, by number within a kind, so ttyUSB2 comes before ttyUSB10 although it is written
    // after it.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyUSB10", "ttyUSB2", "ttyACM0",
                             "ttySX", "ttyprintk", "tty1", "ttyUSB", "console"}) {
        dev.Write(QString::fromLatin1(name), {});
    }
    FakeSysfs sysfs;
    sysfs.SetTtyType(QStringLiteral("ttyS0"), "4");
    // Type 0 is what keeps ttyS1 out of the result, while type 4 keeps ttyS0 and ttyS10 in.
    sysfs.SetTtyType(QStringLiteral("ttyS1"), "0");
    sysfs.SetTtyType(QStringLiteral("ttyS10"), "4");
    const QString folder = dev.Path(QString());
    auto path = [&](const char* name) {
        return QDir(folder).filePath(QString::fromLatin1(name));
    };
    // ttyS2 has no type to read: offered rather than hidden.
    QCOMPARE(PresentSerialDevices(folder, sysfs.Folder()),
             QStringList({path("ttyS0"), path("ttyS2"), path("ttyS10"), path("ttyUSB2"),
                          path("ttyUSB10"), path("ttyACM0")}));
    QCOMPARE(PresentSerialDevices(QStringLiteral("/nonexistent/dev"), sysfs.Folder()),
             QStringList());
}

void TestPresentDevices::networkInterfaces() {
    FakeSysfs sysfs;
    QCOMPARE(PresentNetworkInterfaces(sysfs.Folder()), QStringList());
    // All four are up alike, so lo is left out for being the loopback and not for its state.
    for (const char* name : {"wwan0", "lo", "eth0", "ppp0"}) {
        sysfs.SetInterface(QString::fromLatin1(name), FakeSysfs::UpFlags, "up");
    }
    QCOMPARE(
        PresentNetworkInterfaces(sysfs.Folder()),
        QStringList({QStringLiteral("eth0"), QStringLiteral("ppp0"), QStringLiteral("wwan0")}));
}

void TestPresentDevices::defaultRoute_data() {
    QTest::addColumn<QByteArray>("routes");
    QTest::addColumn<QString>("interface");
    const QByteArray header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask"
                              "\t\tMTU\tWindow\tIRTT\n";
    QTest::newRow("one default route")
        << header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        << QStringLiteral("eth0");
    // Metric 100 beats 600 although its line comes second, and a route without a gateway counts
    // too.
    QTest::newRow("the lowest metric of two")
        << header + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                    "wwan0\t00000000\t00000000\t0001\t0\t0\t100\t00000000\t0\t0\t0\n"
        << QStringLiteral("wwan0");
    // Flags 0002 has the gateway bit but lacks 0001, the bit for a route that is up.
    QTest::newRow("a default route that is down")
        << header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"
        << QString();
    QTest::newRow("no default route")
        << header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        << QString();
    // The destination zz is no hex number; the line must be passed over and not be taken for
    // destination 0.
    QTest::newRow("a line that does not read")
        << header + "eth0\tzz\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
        << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestPresentDevices::defaultRoute() {
    QFETCH(QByteArray, routes);
    QFETCH(QString, interface);
    const TempHome home;
    QCOMPARE(DefaultRouteInterface(home.Write(QStringLiteral("route"), routes)), interface);
    QCOMPARE(DefaultRouteInterface(home.Path(QStringLiteral("missing"))), QString());
}

QTEST_GUILESS_MAIN(TestPresentDevices)
#include "test_presentdevices.moc"

/*
 * Checks the lists of serial devices and network interfaces offered to the user, using planted
 * folders in place of /dev and sysfs. Both functions under test take their folders as arguments,
 * so the results do not depend on the machine's hardware.
 */
#include "FakeSysfs.h"
#include "TempHome.h"
#include "platform/PresentDevices.h"

#include <QDir>
#include <QTest>

class TestPresentDevices : public QObject {
    Q_OBJECT

private slots:
    void serialDevices();
    void networkInterfaces();
};

// The kernel makes ttyS0 to ttyS31 whether or not a UART answers; only found ones are offered.
void TestPresentDevices::serialDevices() {
    TempHome dev;
    // Names without a number after the prefix, such as ttySX and ttyUSB, and other terminals, such
    // as tty1, must not be listed.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyUSB10", "ttyUSB2", "ttyACM0",
                             "ttySX", "ttyprintk", "tty1", "ttyUSB", "console"}) {
        dev.Write(QString::fromLatin1(name), {});
    }
    FakeSysfs sysfs;
    sysfs.SetTtyType(QStringLiteral("ttyS0"), "4");
    // Type 0 marks a port where no UART was found, so ttyS1 is missing from the expected list.
    // That list sorts by number within a prefix: ttyS2 comes before ttyS10, though plain text
    // order would swap them.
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
    // A folder that does not exist gives an empty list.
    QCOMPARE(PresentSerialDevices(QStringLiteral("/nonexistent/dev"), sysfs.Folder()),
             QStringList());
}

void TestPresentDevices::networkInterfaces() {
    FakeSysfs sysfs;
    QCOMPARE(PresentNetworkInterfaces(sysfs.Folder()), QStringList());
    // Planted out of order and with the loopback interface: the result is sorted and leaves lo
    // out.
    for (const char* name : {"wwan0", "lo", "eth0", "ppp0"}) {
        sysfs.SetInterface(QString::fromLatin1(name), FakeSysfs::UpFlags, "up");
    }
    QCOMPARE(
        PresentNetworkInterfaces(sysfs.Folder()),
        QStringList({QStringLiteral("eth0"), QStringLiteral("ppp0"), QStringLiteral("wwan0")}));
}

QTEST_GUILESS_MAIN(TestPresentDevices)
#include "test_presentdevices.moc"

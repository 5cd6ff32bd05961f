#include "FakeSysfs.h"
#include "TempHome.h"

#include <QProcess>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestCliCarrier : public QObject {
    Q_OBJECT

private slots:
    void carrier_data();
    void carrier();
};

// In the settings and the expected text, %HOME% stands for the home folder and %SYS% for the
// stand-in sysfs folder.
void TestCliCarrier::carrier_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("expected");
    QTest::newRow("interface up")
        << u"[Modem]\nPort=2\nMethod=interface\nInterface=wwan0\nSysfsFolder=%SYS%\n"_s
        << u"Method: interface\nInterface: wwan0\nCarrier: yes\n"_s;
    QTest::newRow("ppp0 while offline")
        << u"[Modem]\nPort=2\nMethod=interface\nSysfsFolder=%SYS%\n"_s
        << u"Method: interface\nInterface: ppp0\nCarrier: no\n"_s;
    QTest::newRow("register with carrier")
        << u"[Modem]\nPort=2\nMethod=register\nRegisterFile=%HOME%/ports\n"_s
        << u"Method: register\nPort: COM2\nRegister: 766 of %HOME%/ports\nCarrier: yes\n"_s;
    // Refused at once rather than waited on for a writer.
    QTest::newRow("register file a FIFO")
        << u"[Modem]\nPort=2\nMethod=register\nRegisterFile=%HOME%/fifo\n"_s
        << u"Method: register\nPort: COM2\nRegister: 766 of %HOME%/fifo\nCarrier: no\n"
           u"Problem: Cannot read the modem status register from %HOME%/fifo: it is neither a "
           u"file nor the port device\n"_s;
    QTest::newRow("driver on a missing device")
        << u"[Modem]\nPort=1\nDevice1=/nonexistent/tty\n"_s
        << u"Method: driver\nPort: COM1\nDevice: /nonexistent/tty\nCarrier: no\n"
           u"Problem: Cannot open /nonexistent/tty: No such file or directory\n"_s;
    // Empty settings fall back to the driver method, with no port to ask.
    QTest::newRow("before the first run")
        << QString() << u"Method: driver\nPort: none chosen yet\nCarrier: no\n"_s;
}

void TestCliCarrier::carrier() {
    QFETCH(QString, ini);
    QFETCH(QString, expected);
    TempHome home;
    FakeSysfs sysfs;
    sysfs.SetInterface(u"wwan0"_s, FakeSysfs::UpFlags, "up");
    QByteArray ports(1024, '\0');
    // This is the byte the expected text calls register 766; the others stay zero, so a read at a
    // wrong offset would find no carrier.
    ports[766] = '\xB0';
    home.Write(u"ports"_s, ports);
    QCOMPARE(::mkfifo(home.Path(u"fifo"_s).toLocal8Bit().constData(), 0600), 0);
    // Used on both the settings and the expected text, so the paths in the two agree.
    auto fill = [&](QString text) {
        return text.replace(u"%HOME%"_s, home.Path(QString())).replace(u"%SYS%"_s, sysfs.Folder());
    };
    home.Write(u"brevolnt.ini"_s, fill(ini).toUtf8());

    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The expected problem text includes the system's wording for a missing file, which follows
    // the locale.
    environment.insert(u"LC_ALL"_s, u"C"_s);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(BREVOLNT_CLI), {u"--home"_s, home.Path(QString()), u"carrier"_s});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), fill(expected));
    QCOMPARE(cli.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(TestCliCarrier)
#include "test_cli_carrier.moc"

/*
 * Runs the command line program as a separate process and checks what its cost and find commands
 * print and the code they exit with. Each test gets its own TempHome, puts there the files it
 * needs and passes their paths with --services and --log, so the results rest on the two tariffs
 * and two sessions below. Tests that pass a date also set or clear the locale variables, because
 * the locale decides how the program reads it. The data methods supply rows to the tests of the
 * same name.
 */
#include "TempHome.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two tariffs: "Free" (id FRE) with one free hour a month at 3.60 an hour, "Net" (id NET) at
// 0.10 a minute and 1.80 an hour.
const QByteArray Services =
    "Free\t000.0000\t003.6000\t0\t0\tX\tFRE\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t001:00\t0\t1\t000.00\t000.00\t0\t01\t   .    \r\n"
    "Net\t000.1000\t001.8000\t0\t0\tX\tNET\t "
    "5\t1\t1\t1\t1\t1\t0\t0\t00:00\t23:59\t0\t000:00\t0\t1\t000.00\t000.00\t0\t01\t   .    \r\n";

// Both sessions begin before the 12/24/26 10:15 that the cost rows ask about. The first uses 45
// minutes of Free's hour in December; the second belongs to NET and takes nothing from it. Its
// costs follow Net's rates: 10 minutes at 0.10 is 1.00, a sixth of 1.80 is 0.30, together 1.30.
const QByteArray Log = "12/01/26\t09:00\tFree\t00:45:00\t00.00\t00.00\t00.00\t\tFRE\r\n"
                       "12/24/26\t08:00\tNet\t00:10:00\t01.00\t00.30\t01.30\t\tNET\r\n";

} // namespace

class TestCliTariff : public QObject {
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void missingTariffFileCannotBeOpened();
    void silentInAnyLocale_data();
    void silentInAnyLocale();
    void findReadsNoLog();
};

void TestCliTariff::commands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    // SERVICES in this column is a placeholder for the tariff file's path, which is known only
    // once commands() has written the file.
    QTest::addColumn<QString>("err");
    // Index 1 is Net: 30 minutes at 0.10 is 3.00, half an hour at 1.80 is 0.90, and the last
    // column is their sum.
    QTest::newRow("cost per minute and hour")
        << QStringList{u"cost"_s, u"1"_s, u"00:30:00"_s, u"12/24/26 10:15"_s} << 0
        << u"03.00\t00.90\t03.90\n"_s << QString();
    // The log leaves 15 of Free's 60 minutes, so 45 minutes of this hour are charged: 0.75 of 3.60
    // is 2.70. Changing the first log line or Free's allowance changes this result.
    QTest::newRow("cost after allowance used in the log")
        << QStringList{u"cost"_s, u"0"_s, u"01:00:00"_s, u"12/24/26 10:15"_s} << 0
        << u"00.00\t02.70\t02.70\n"_s << QString();
    // Indexes count from 0, so with two tariffs 2 is the first one past the end.
    QTest::newRow("cost index out of bounds")
        << QStringList{u"cost"_s, u"2"_s, u"00:30:00"_s, u"12/24/26 10:15"_s} << 1 << QString()
        << u"brevolnt-cli: List index out of bounds\n"_s;
    QTest::newRow("cost moment unreadable")
        << QStringList{u"cost"_s, u"0"_s, u"00:30:00"_s, u"12/24/26 25:00"_s} << 1 << QString()
        << u"brevolnt-cli: '12/24/26 25:00' is not a valid date and time\n"_s;
    // A tariff without an allowance never reads the moment; it must still be one.
    QTest::newRow("cost moment garbage")
        << QStringList{u"cost"_s, u"1"_s, u"00:30:00"_s, u"garbage"_s} << 1 << QString()
        << u"brevolnt-cli: 'garbage' is not a valid date and time\n"_s;
    QTest::newRow("cost index unreadable")
        << QStringList{u"cost"_s, u"x"_s, u"00:30:00"_s, u"12/24/26 10:15"_s} << 1 << QString()
        << u"brevolnt-cli: 'x' is not a valid integer value\n"_s;
    // A missing argument exits with 2, while an argument that is present but does not read exits
    // with 1.
    QTest::newRow("cost without moment") << QStringList{u"cost"_s, u"0"_s, u"00:30:00"_s} << 2
                                         << QString() << u"brevolnt-cli: missing MOMENT\n"_s;
    // The id is matched without regard to case, and the output is the tariff's index in the file,
    // here 1 for Net.
    QTest::newRow("find on a weekday")
        << QStringList{u"find"_s, u"net"_s, u"12/25/26 10:15 AM"_s} << 0 << u"1\n"_s << QString();
    // NET exists but is not valid on a Saturday, which exits with 1; an id that no tariff has
    // exits with 2.
    QTest::newRow("find on a saturday")
        << QStringList{u"find"_s, u"NET"_s, u"12/26/26 10:15"_s} << 1 << QString()
        << u"brevolnt-cli: no tariff of NET is valid at 12/26/26 10:15\n"_s;
    QTest::newRow("find unknown id") << QStringList{u"find"_s, u"ZZ"_s} << 2 << QString()
                                     << u"brevolnt-cli: SERVICES has no tariff of ZZ\n"_s;
}

void TestCliTariff::commands() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TempHome home;
    const QString services = home.Write(u"s.sdf"_s, Services);
    const QString log = home.Write(u"l.bvl"_s, Log);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rows write their dates month first, so the locale is fixed here whatever the machine
    // running the tests uses.
    environment.insert(u"LC_ALL"_s, u"en_US.UTF-8"_s);
    environment.insert(u"BREVOLNT_HOME"_s, home.Path(QString()));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BREVOLNT_CLI),
                  arguments + QStringList{u"--services"_s, services, u"--log"_s, log});
    // False if the program could not start or is still running after ten seconds; the test then
    // ends here.
    QVERIFY(process.waitForFinished(10000));
    // Standard error is compared first because a failed comparison ends the test, and the
    // program's own message explains most about a failure.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QString(err).replace(u"SERVICES"_s, services));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), out);
    // An exit code means something only after a normal exit, so a crash is ruled out before the
    // code is compared.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
}

void TestCliTariff::missingTariffFileCannotBeOpened() {
    TempHome home;
    // Path() only names the file and nothing writes it, so opening it must fail and the message
    // must give this full path.
    const QString services = home.Path(u"absent.sdf"_s);
    QProcess process;
    process.start(QStringLiteral(BREVOLNT_CLI), {u"find"_s, u"NET"_s, u"--services"_s, services,
                                                 u"--log"_s, home.Path(u"l.bvl"_s)});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             u"brevolnt-cli: Cannot open file "_s + services + u'\n');
    QCOMPARE(process.exitCode(), 1);
}

void TestCliTariff::silentInAnyLocale_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("moment");
    QTest::newRow("LC_ALL not installed")
        << QStringList{u"LC_ALL=xx_XX.UTF-8"_s} << u"12/25/26 10:15 AM"_s;
    QTest::newRow("LC_ALL C") << QStringList{u"LC_ALL=C"_s} << u"12/25/26 10:15 AM"_s;
    QTest::newRow("nothing set, as in cron") << QStringList{} << u"12/25/26 10:15 AM"_s;
    QTest::newRow("German dates from LC_ALL")
        << QStringList{u"LC_ALL=de_DE.UTF-8"_s} << u"25.12.26 10:15"_s;
    QTest::newRow("German dates from a Latin-1 LC_ALL")
        << QStringList{u"LC_ALL=de_DE.ISO-8859-1"_s} << u"25.12.26 10:15"_s;
    // Without LC_ALL, LC_TIME takes precedence over LANG for dates, so the German order must win
    // over C.
    QTest::newRow("German dates from LC_TIME, LANG C")
        << QStringList{u"LANG=C"_s, u"LC_TIME=de_DE.UTF-8"_s} << u"25.12.26 10:15"_s;
}

// Whether the locale the environment names is installed or not, and UTF-8 or not, the dates
// are read in the user's format and standard error stays empty for the scripts that read it.
void TestCliTariff::silentInAnyLocale() {
    QFETCH(QStringList, environment);
    QFETCH(QString, moment);
    TempHome home;
    const QString services = home.Write(u"s.sdf"_s, Services);
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    // Inherited locale variables are removed first; a leftover LC_ALL, for example, would override
    // the LC_TIME of a row. keys() returns a separate list, so removing entries does not disturb
    // the loop.
    for (const QString& name : settings.keys()) {
        if (name == u"LANG" || name == u"LANGUAGE" || name.startsWith(u"LC_")) {
            settings.remove(name);
        }
    }
    for (const QString& setting : environment) {
        // Splits at the first equals sign: LC_ALL=C gives the name LC_ALL and the value C.
        settings.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    QProcess process;
    process.setProcessEnvironment(settings);
    process.start(QStringLiteral(BREVOLNT_CLI), {u"find"_s, u"NET"_s, moment, u"--services"_s,
                                                 services, u"--log"_s, home.Path(u"l.bvl"_s)});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    // Every row names the same Friday morning, 25 December 2026 at 10:15, so the answer is Net's
    // index whichever format the date is written in.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), u"1\n"_s);
    QCOMPARE(process.exitCode(), 0);
}

// The tariff valid at a moment does not depend on the log, so a log that cannot be read is no
// reason to fail.
void TestCliTariff::findReadsNoLog() {
    TempHome home;
    const QString services = home.Write(u"s.sdf"_s, Services);
    const QString log = home.Path(u"folder.bvl"_s);
    // A folder stands at the log's path, so the path exists but opening it as a log file would
    // fail.
    QVERIFY(QDir().mkpath(log));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"en_US.UTF-8"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BREVOLNT_CLI), {u"find"_s, u"NET"_s, u"12/24/26 10:15"_s,
                                                 u"--services"_s, services, u"--log"_s, log});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), u"1\n"_s);
    QCOMPARE(process.exitCode(), 0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCliTariff)
#include "test_cli_tariff.moc"

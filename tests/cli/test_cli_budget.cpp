/*
 * Checks the budget command as text, as JSON and with a volume file, always by running the real
 * program on a home written for that one case. The limits come from the [Budget] section of the
 * settings: a bare key such as Money covers all ids by calendar month, and Money:NET covers one id
 * by its own billing month. The expected figures are worked out from the log and the moment given
 * with --at. A change to the log, the tariffs or that moment therefore changes projections and
 * allowances throughout.
 */
#include "CliRun.h"
#include "TempHome.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "Net" (NET) with its billing month from the 15th; "Free" (FRE) with calendar months.
const QByteArray Services =
    "Net\t000.1000\t001.8000\t0\t0\tX\tNET\t "
    "5\t1\t1\t1\t1\t1\t0\t0\t00:00\t23:59\t0\t000:00\t0\t1\t000.00\t000.00\t0\t15\t   .    \r\n"
    "Free\t000.0000\t003.6000\t0\t0\tX\tFRE\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t001:00\t0\t1\t000.00\t000.00\t0\t01\t   .    \r\n";

// December so far: 1.30 and 55 minutes; NET's billing month from December 15th: 1.30 and 10
// minutes.
const QByteArray Log = "11/16/26\t09:00\tNet\t00:20:00\t02.00\t00.60\t02.60\t\tNET\r\n"
                       "12/01/26\t09:00\tFree\t00:45:00\t00.00\t00.00\t00.00\t\tFRE\r\n"
                       "12/24/26\t08:00\tNet\t00:10:00\t01.00\t00.30\t01.30\t\tNET\r\n";

// A moment given outright keeps the projections from depending on the clock. It lies 23 days and
// 10.25 hours into December, and 9 days and 10.25 hours into the billing month of NET.
const QString At = u"2026-12-24T10:15"_s;

} // namespace

// The budget command against the budgets of the settings at a fixed moment: each limit set, its
// use, projection and daily allowance; 1 when a limit is reached, 2 for a usage error.
class TestCliBudget : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void json();
    void volumesComeFromTheVolumeFile();
};

// The row at the first moment of a billing month has no time elapsed to project from: its
// projection is 0, and the limit of 3.10 spread over all 31 days allows 0.10 a day.
void TestCliBudget::answers_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Time is written as hours and minutes, Volume in bytes. The day asked about counts among
    // those left, so December has 8, and allowances are cut off, not rounded up: 8.70 / 8 = 1.0875
    // gives 01.08, and 300 seconds / 8 = 37.5 gives 37. Projections go to the nearest unit: 3300
    // seconds * 31 / 23.4271 = 4366.7 gives 01:12:47.
    const QByteArray all = "[Budget]\r\nMoney=10.00\r\nTime=001:00\r\nVolume=2147483648\r\n"
                           "Money:NET=03.00\r\n";
    // 1.30 of 10.00 by 23.4271 days of 31: 1.72 at the end; 8.70 over 8 days.
    const QString allLines =
        u"all\t2026-12-01\t2027-01-01\tmoney\t01.30\t10.00\t01.72\t01.08 a day keeps you under "
        "the budget\n"
        "all\t2026-12-01\t2027-01-01\ttime\t00:55:00\t01:00:00\t01:12:47\t00:00:37 a day keeps "
        "you under the budget\n"
        "all\t2026-12-01\t2027-01-01\tvolume\t0 B\t2.0 GiB\t0 B\t256.0 MiB a day keeps you under "
        "the cap\n"_s;
    // 1.30 by 9.4271 days of 31: 4.27 at the end; 1.70 over 22 days.
    const QString netLine = u"NET\t2026-12-15\t2027-01-15\tmoney\t01.30\t03.00\t04.27\t00.07 a day "
                            "keeps you under the budget\n"_s;
    // The status stays 0 although the projected time and the projected money of NET lie beyond
    // their limits: only what is already used decides it.
    QTest::newRow("every budget") << all << QStringList{u"budget"_s, u"--at"_s, At} << 0
                                  << allLines + netLine << QString();
    QTest::newRow("one id's") << all << QStringList{u"budget"_s, u"--id"_s, u"net"_s, u"--at"_s, At}
                              << 0 << netLine << QString();
    // FRE has a tariff but no limit of its own. Asking for one id leaves out the budgets over all
    // ids, so nothing is printed and that is no error.
    QTest::newRow("an id without a budget")
        << all << QStringList{u"budget"_s, u"--id"_s, u"FRE"_s, u"--at"_s, At} << 0 << QString()
        << QString();
    QTest::newRow("no budget") << QByteArray() << QStringList{u"budget"_s, u"--at"_s, At} << 0
                               << QString() << QString();
    // Use equal to the limit counts as reached: 45 minutes of 45 give status 1, even though the
    // money budget of the same id still has room. 5.00 over 8 days is 0.625, cut to 00.62.
    QTest::newRow("a limit reached")
        << QByteArray("[Budget]\r\nMoney:FRE=05.00\r\nTime:FRE=000:45\r\n")
        << QStringList{u"budget"_s, u"--at"_s, At} << 1
        << u"FRE\t2026-12-01\t2027-01-01\tmoney\t00.00\t05.00\t00.00\t00.62 a day keeps you "
           "under the budget\n"
           "FRE\t2026-12-01\t2027-01-01\ttime\t00:45:00\t00:45:00\t00:59:33\tthe budget is "
           "spent\n"_s
        << QString();
    // A moment in the past sees the records that began by then.
    QTest::newRow("the month's first moment")
        << QByteArray("[Budget]\r\nMoney:NET=03.10\r\n")
        << QStringList{u"budget"_s, u"--id"_s, u"NET"_s, u"--at"_s, u"2026-12-15 00:00"_s} << 0
        << u"NET\t2026-12-15\t2027-01-15\tmoney\t00.00\t03.10\t00.00\t00.10 a day keeps you "
           "under the budget\n"_s
        << QString();
    // The id is checked against the tariffs, not against the budgets, which is why this is an
    // error while FRE without a budget is not.
    QTest::newRow("an id with no tariff")
        << all << QStringList{u"budget"_s, u"--id"_s, u"ZZZ"_s} << 2 << QString()
        << u"brevolnt-cli: SERVICES has no tariff of ZZZ\n"_s;
    QTest::newRow("an unknown option")
        << all << QStringList{u"budget"_s, u"--billing"_s} << 2 << QString()
        << u"brevolnt-cli: unknown option --billing for budget\n"_s;
    QTest::newRow("a moment that is none")
        << all << QStringList{u"budget"_s, u"--at"_s, u"2026-02-30 10:00"_s} << 1 << QString()
        << u"brevolnt-cli: '2026-02-30 10:00' is not a valid date and time\n"_s;
}

void TestCliBudget::answers() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TempHome home;
    const QString services = home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    home.Write(u"brevolnt.ini"_s, settings);
    const CliResult result = RunCli(home, arguments);
    // The path of the services file differs from home to home, so it takes the place of the word
    // SERVICES only now.
    QCOMPARE(result.err, QString(err).replace(u"SERVICES"_s, services));
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
}

// Exact numbers: money as the other commands write amounts, time in seconds, volume in bytes.
void TestCliBudget::json() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    // Money is overspent, 1.30 of 1.00, while the volume is untouched; no Time is set, so the
    // expected text has no time object.
    home.Write(u"brevolnt.ini"_s, "[Budget]\r\nMoney:NET=01.00\r\nVolume:NET=1073741824\r\n");
    const CliResult result =
        RunCli(home, {u"budget"_s, u"--id"_s, u"NET"_s, u"--at"_s, At, u"--json"_s});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 1);
    // The whole text is compared, so the order of the keys and the two decimals of amounts are
    // fixed too. An overspent budget allows 0.00 a day, not a negative sum. 1073741824 bytes over
    // the 22 days to January 15th are 48806446.5, cut to 48806446. One crossed limit marks its
    // budget and the whole answer as crossed, and gives status 1.
    QCOMPARE(result.out, u"{\n"
                         "    \"currency\": \"$\",\n"
                         "    \"at\": \"2026-12-24T10:15:00\",\n"
                         "    \"budgets\": [\n"
                         "        {\n"
                         "            \"id\": \"NET\",\n"
                         "            \"billing\": true,\n"
                         "            \"first\": \"2026-12-15\",\n"
                         "            \"end\": \"2027-01-15\",\n"
                         "            \"money\": {\n"
                         "                \"used\": 1.30,\n"
                         "                \"limit\": 1.00,\n"
                         "                \"projected\": 4.27,\n"
                         "                \"perDay\": 0.00,\n"
                         "                \"crossed\": true\n"
                         "            },\n"
                         "            \"volume\": {\n"
                         "                \"bytes\": 0,\n"
                         "                \"limitBytes\": 1073741824,\n"
                         "                \"projectedBytes\": 0,\n"
                         "                \"bytesPerDay\": 48806446,\n"
                         "                \"crossed\": false\n"
                         "            },\n"
                         "            \"crossed\": true\n"
                         "        }\n"
                         "    ],\n"
                         "    \"crossed\": true\n"
                         "}\n"_s);
}

// The sessions of the volume file count in the months they began in, up to the moment asked.
void TestCliBudget::volumesComeFromTheVolumeFile() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    // Received and sent bytes are added up. December has 1000000000 + 750000000 = 1750000000, and
    // NET from the 15th has 750000000. The November line lies before both months, and the last
    // line begins at 11:00, after the moment asked; counting it would add 2 to both sums.
    home.Write(u"brevolnt.bvv"_s, "11/16/26\t09:00\tNET\t900000000\t100000000\r\n"
                                  "12/01/26\t09:00\tFRE\t900000000\t100000000\r\n"
                                  "12/24/26\t08:00\tNET\t700000000\t50000000\r\n"
                                  "12/24/26\t11:00\tNET\t1\t1\r\n");
    // Only the limit of NET is passed, 750000000 against 536870912, and that alone makes the
    // status 1. The limit over all ids does not fit in 32 bits.
    home.Write(u"brevolnt.ini"_s, "[Budget]\r\nVolume=4294967296\r\nVolume:NET=536870912\r\n");
    const CliResult result = RunCli(home, {u"budget"_s, u"--at"_s, At, u"--json"_s});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 1);
    // The quoted key is part of the text sought, so 750000000 cannot be found inside 1750000000,
    // nor either number under another key.
    QCOMPARE(result.out.count(u"\"bytes\": 1750000000,"_s), 1);
    QCOMPARE(result.out.count(u"\"bytes\": 750000000,"_s), 1);
}

QTEST_GUILESS_MAIN(TestCliBudget)
#include "test_cli_budget.moc"

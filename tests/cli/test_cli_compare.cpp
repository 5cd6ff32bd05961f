/*
 * Runs the compare command of brevolnt-cli on small hand-written files and checks output, messages
 * and exit status. compare() takes its cases from compare_data(), puts a log, today's tariffs and
 * two other offers into a temporary home, and then checks that log and tariffs are unchanged. The
 * JSON tests look at the text as well as at parsed values. The last test works out its expectation
 * with the program itself: it recosts a copy of a generated log and asks totals for each month.
 */
#include "CliRun.h"
#include "TempHome.h"
#include "tariff/TariffReal.h"
#include "tariff/TextConversions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Today's tariff of NET: 0.10 a minute for the call, 0.60 a minute for the service beyond a free
// hour in each month from the 15th. The other offer: 1.80 an hour for the call, no service
// charge; it has no tariff of OLD.
const QByteArray Services =
    "Net\t000.1000\t000.6000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t001:00\t0\t0\t000.00\t000.00\t0\t15\t   .    \r\n"
    "Old\t000.1000\t000.0000\t0\t0\tX\tOLD\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t000:00\t0\t0\t000.00\t000.00\t0\t01\t   .    \r\n";
const QByteArray Hourly =
    "Net\t001.8000\t000.0000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t000:00\t1\t0\t000.00\t000.00\t0\t01\t   .    \r\n";

// The same hourly offer on weekdays alone: the Sunday session of 10 March has no tariff there.
const QByteArray Weekdays =
    "Net\t001.8000\t000.0000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t0\t0\t00:00\t23:59\t0\t000:00\t1\t0\t000.00\t000.00\t0\t01\t   .    \r\n";

// Rows count from 0. The service charge of 06.00 in row 2 comes from the billing month of 15
// February to 14 March: row 1 uses 40 of its 60 free minutes, so row 2 has 20 left and pays 10 x
// 0.60.
const QByteArray Log = "02/14/24\t10:00\tNet\t00:30:00\t03.00\t00.00\t03.00\t\tNET\r\n"
                       "02/20/24\t10:00\tNet\t00:40:00\t04.00\t00.00\t04.00\t\tNET\r\n"
                       "03/10/24\t10:00\tNet\t00:30:00\t03.00\t06.00\t09.00\t\tNET\r\n"
                       "03/11/24\t10:00\tOld\t00:30:00\t03.00\t00.00\t03.00\t\tOLD\r\n";

const QString Missing = u"hourly.sdf has no tariff of OLD: 1 record left out of the comparison\n"_s;

} // namespace

class TestCliCompare : public QObject {
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    void json();
    void missingJson();
    void monthsEqualARecostOfACopy();
};

void TestCliCompare::compare_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Rows 0 to 2 are compared, 100 minutes: 3.00 + 4.00 + 3.00 logged for the call and 6.00 for
    // the service, against 100/60 x 1.80 = 3.00 and no service. The difference is the other offer
    // minus the log, so a cheaper offer gives negative amounts.
    QTest::newRow("totals") << QStringList{u"compare"_s, u"hourly.sdf"_s} << 0
                            << u"Logged\t01:40:00\t10.00\t06.00\t16.00\n"
                               "hourly.sdf\t01:40:00\t03.00\t00.00\t03.00\n"
                               "Difference\t\t-07.00\t-06.00\t-13.00\n"_s
                            << Missing;
    // Calendar months: February holds rows 0 and 1, 7.00 against 0.90 + 1.20 = 2.10. March holds
    // row 2 alone, 9.00 against 0.90, since the OLD record of 11 March counts on neither side.
    QTest::newRow("months") << QStringList{u"compare"_s, u"hourly.sdf"_s, u"--months"_s} << 0
                            << u"2024-02\t07.00\t02.10\t-04.90\n"
                               "2024-03\t09.00\t00.90\t-08.10\n"_s
                            << Missing;
    // The range includes both its ends, 40 + 30 minutes. The OLD record lies outside it, so no
    // notice is expected.
    QTest::newRow("selection") << QStringList{u"compare"_s, u"hourly.sdf"_s, u"--rows"_s, u"1-2"_s}
                               << 0
                               << u"Logged\t01:10:00\t07.00\t06.00\t13.00\n"
                                  "hourly.sdf\t01:10:00\t02.10\t00.00\t02.10\n"
                                  "Difference\t\t-04.90\t-06.00\t-10.90\n"_s
                               << QString();
    // Rows 0 and 1 remain. Two reasons for leaving a record out are told apart: the file has no
    // tariff of the id at all, or it has one that does not cover the time of the session.
    QTest::newRow("no tariff at their time, summed up once")
        << QStringList{u"compare"_s, u"weekdays.sdf"_s} << 0
        << u"Logged\t01:10:00\t07.00\t00.00\t07.00\n"
           "weekdays.sdf\t01:10:00\t02.10\t00.00\t02.10\n"
           "Difference\t\t-04.90\t00.00\t-04.90\n"_s
        << u"weekdays.sdf has no tariff of OLD: 1 record left out of the comparison\n"
           "1 record has no tariff of NET at its time; it is left out of both sides\n"_s;
    // The list takes the place of the comparison: row number, start and id. The notices still go
    // to standard error, so standard output holds the list alone.
    QTest::newRow("records left out listed")
        << QStringList{u"compare"_s, u"weekdays.sdf"_s, u"--missing"_s} << 0
        << u"2\t2024-03-10 10:00\tNET\n3\t2024-03-11 10:00\tOLD\n"_s
        << u"weekdays.sdf has no tariff of OLD: 1 record left out of the comparison\n"
           "1 record has no tariff of NET at its time; it is left out of both sides\n"_s;
    QTest::newRow("records left out of a selection listed")
        << QStringList{u"compare"_s, u"weekdays.sdf"_s, u"--missing"_s, u"--rows"_s, u"0-2"_s} << 0
        << u"2\t2024-03-10 10:00\tNET\n"_s
        << u"1 record has no tariff of NET at its time; it is left out of both sides\n"_s;
    QTest::newRow("nothing left out")
        << QStringList{u"compare"_s, u"hourly.sdf"_s, u"--missing"_s, u"--rows"_s, u"0-2"_s} << 0
        << QString() << QString();
    // Status 2 stands for a wrong command line, status 1 for a command that fails while it runs,
    // as with the tariff file below that cannot be opened.
    QTest::newRow("missing with months")
        << QStringList{u"compare"_s, u"hourly.sdf"_s, u"--missing"_s, u"--months"_s} << 2
        << QString() << u"brevolnt-cli: --missing and --months cannot be given together\n"_s;
    QTest::newRow("no such tariff file") << QStringList{u"compare"_s, u"none.sdf"_s} << 1
                                         << QString() << u"brevolnt-cli: Cannot open file "_s;
    QTest::newRow("no tariff file named")
        << QStringList{u"compare"_s} << 2 << QString() << u"brevolnt-cli: "_s;
}

void TestCliCompare::compare() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"hourly.sdf"_s, Hourly);
    home.Write(u"weekdays.sdf"_s, Weekdays);
    home.Write(u"brevolnt.bvl"_s, Log);
    const CliResult result = RunCli(home, arguments);
    QCOMPARE(result.status, status);
    QCOMPARE(result.out, out);
    // For a failing case err is just the beginning of the message. startsWith() also passes for an
    // empty err, so the successful cases need the exact comparison that follows.
    QVERIFY2(result.err.startsWith(err), qPrintable(result.err));
    if (status == 0) {
        QCOMPARE(result.err, err);
    }
    // Neither the log nor today's tariffs change.
    QCOMPARE(home.Read(u"brevolnt.bvl"_s), Log);
    QCOMPARE(home.Read(u"brevolnt.sdf"_s), Services);
}

void TestCliCompare::json() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"hourly.sdf"_s, Hourly);
    home.Write(u"brevolnt.bvl"_s, Log);
    const CliResult result =
        RunCli(home, {u"compare"_s, u"hourly.sdf"_s, u"--json"_s, u"--months"_s});
    QCOMPARE(result.status, 0);
    // Once parsed to a double, -13.00 and -13 are the same: the two decimals can be checked in the
    // text alone.
    QVERIFY2(result.out.contains(u"\"difference\": -13.00"_s), qPrintable(result.out));
    QVERIFY2(result.out.contains(u"\"telecom\": 3.00"_s), qPrintable(result.out));
    const QJsonObject document = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(document[u"currency"_s].toString(), u"$"_s);
    QCOMPARE(document[u"difference"_s].toDouble(), -13.0);
    QCOMPARE(document[u"records"_s].toInt(), 3);
    QCOMPARE(document[u"logged"_s][u"total"_s].toDouble(), 16.0);
    QCOMPARE(document[u"other"_s][u"telecom"_s].toDouble(), 3.0);
    QCOMPARE(document[u"other"_s][u"seconds"_s].toInt(), 6000);
    QCOMPARE(document[u"missingIds"_s][0][u"id"_s].toString(), u"OLD"_s);
    QCOMPARE(document[u"months"_s][1][u"month"_s].toString(), u"2024-03"_s);
    QCOMPARE(document[u"months"_s][1][u"other"_s].toDouble(), 0.9);
}

void TestCliCompare::missingJson() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"weekdays.sdf"_s, Weekdays);
    home.Write(u"brevolnt.bvl"_s, Log);
    const CliResult result =
        RunCli(home, {u"compare"_s, u"weekdays.sdf"_s, u"--missing"_s, u"--json"_s});
    QCOMPARE(result.status, 0);
    // Compared as text, because a parsed QJsonObject does not keep the order of its keys. The
    // reasons tell row 2, whose id has a tariff that does not apply on a Sunday, from row 3, whose
    // id has none.
    QCOMPARE(result.out, u"{\n"
                         "    \"tariffFile\": \"weekdays.sdf\",\n"
                         "    \"leftOut\": [\n"
                         "        {\n"
                         "            \"row\": 2,\n"
                         "            \"date\": \"2024-03-10\",\n"
                         "            \"time\": \"10:00\",\n"
                         "            \"id\": \"NET\",\n"
                         "            \"reason\": \"noTariffAtTime\"\n"
                         "        },\n"
                         "        {\n"
                         "            \"row\": 3,\n"
                         "            \"date\": \"2024-03-11\",\n"
                         "            \"time\": \"10:00\",\n"
                         "            \"id\": \"OLD\",\n"
                         "            \"reason\": \"noTariffOfId\"\n"
                         "        }\n"
                         "    ]\n"
                         "}\n"_s);
}

// Two years of generated sessions: compare --months gives, month by month, the totals of the log
// beside those of a copy recosted under the other file.
void TestCliCompare::monthsEqualARecostOfACopy() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    // The second NET tariff, for sessions from 18:00 with two free hours in each month from the
    // 20th, makes costs depend on the time of day and on earlier sessions, which a plain hourly
    // price would not.
    home.Write(u"hourly.sdf"_s,
               Hourly + "Net\t000.0000\t000.9000\t0\t0\tX\tNET\t 0\t1\t1\t1\t1\t1\t1\t1\t"
                        "18:00\t23:59\t1\t002:00\t0\t1\t000.00\t000.00\t0\t20\t   .    \r\n");
    QRandomGenerator random(1220);
    QByteArray log;
    QList<std::pair<QString, std::pair<int, int>>> months; // "yyyy-MM" and its first and last row
    int row = 0;
    for (QDate month(2025, 1, 1); month.year() < 2027; month = month.addMonths(1)) {
        // bounded() excludes its upper end, so a month gets 2 to 6 sessions. The pair holds its
        // first and last row, both included: four sessions in the first month would give {0, 3}.
        const int sessions = random.bounded(2, 7);
        months.append({month.toString(u"yyyy-MM"), {row, row + sessions - 1}});
        QDateTime moment(month, QTime(0, 0));
        for (int session = 0; session < sessions; ++session, ++row) {
            // A start lies 1 to 5759 minutes after the one before, so the log is in order of time.
            // Six such steps stay below 24 days, which keeps the sessions in the month whose rows
            // were noted above.
            moment = moment.addSecs(60 * random.bounded(1, 4 * 24 * 60));
            log += (moment.toString(u"MM/dd/yy\tHH:mm") + u"\tNet\t"_s +
                    QTime(0, 0).addSecs(random.bounded(0, 4 * 3600)).toString(u"HH:mm:ss") +
                    u"\t\t\t\t\tNET\r\n"_s)
                       .toUtf8();
        }
    }
    home.Write(u"brevolnt.bvl"_s, log);
    // compare takes the logged costs as they stand, and the generated records have none, so the
    // log is costed under today's tariffs first. The recost under the other file then works on the
    // copy and leaves brevolnt.bvl alone.
    QCOMPARE(RunCli(home, {u"recost"_s}).status, 0);
    home.Write(u"copy.bvl"_s, home.Read(u"brevolnt.bvl"_s));
    QCOMPARE(RunCli(home, {u"recost"_s, u"--services"_s, home.Path(u"hourly.sdf"_s), u"--log"_s,
                           home.Path(u"copy.bvl"_s)})
                 .status,
             0);
    // totals prints one line, and its last field after a tab is the total of call and service.
    const auto monthTotal = [&](const QString& logName, std::pair<int, int> rows) {
        const CliResult totals =
            RunCli(home, {u"totals"_s, u"--log"_s, home.Path(logName), u"--rows"_s,
                          QString::number(rows.first) + u'-' + QString::number(rows.second)});
        return DecimalValue(totals.out.trimmed().split(u'\t').last());
    };
    QString expected;
    for (const auto& [month, rows] : months) {
        const long double logged = monthTotal(u"brevolnt.bvl"_s, rows);
        const long double other = monthTotal(u"copy.bvl"_s, rows);
        // The difference is taken between the two rounded amounts, so the three columns of a line
        // agree to the cent, as in 07.00, 02.10 and -04.90.
        expected += month + u'\t' + MoneyText(RoundToHundredths(logged * 100)) + u'\t' +
                    MoneyText(RoundToHundredths(other * 100)) + u'\t' +
                    MoneyText(RoundToHundredths(other * 100) - RoundToHundredths(logged * 100)) +
                    u'\n';
    }
    const CliResult compared = RunCli(home, {u"compare"_s, u"hourly.sdf"_s, u"--months"_s});
    QCOMPARE(compared.status, 0);
    // The hourly tariff covers the whole day on seven days a week, so no record is left out and no
    // notice may appear.
    QCOMPARE(compared.err, QString());
    QCOMPARE(compared.out, expected);
}

QTEST_GUILESS_MAIN(TestCliCompare)
#include "test_cli_compare.moc"

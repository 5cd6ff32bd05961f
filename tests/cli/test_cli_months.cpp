/*
 * Runs the months and chart commands against a temporary home and checks their standard output,
 * standard error, exit status and the image written. A test first writes the services file and,
 * where it needs them, the log and the volume file, then calls RunCli and compares the result.
 * Services, Log and Volumes are shared constants, so a change to one log row moves expected
 * figures in several tests. The tables behind months() and volumes() hold whole output texts,
 * while the JSON tests pick out single keys.
 */
#include "CliRun.h"
#include "TempHome.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// NET has a free hour in each billing month from the 15th; OLD is charged from the 1st.
const QByteArray Services =
    "Net\t000.1000\t000.6000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t001:00\t0\t0\t000.00\t000.00\t0\t15\t   .    \r\n"
    "Old\t000.1000\t000.0000\t0\t0\tX\tOLD\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t000:00\t0\t0\t000.00\t000.00\t0\t01\t   .    \r\n";

// Row 3 has a date that does not read.
const QByteArray Log = "02/14/24\t10:00\tNet\t00:30:00\t03.00\t00.00\t03.00\t\tNET\r\n"
                       "02/20/24\t10:00\tNet\t00:40:00\t04.00\t00.00\t04.00\t\tNET\r\n"
                       "03/10/24\t10:00\tNet\t00:30:00\t03.00\t06.00\t09.00\t\tNET\r\n"
                       "13/45/24\t10:00\tNet\t00:10:00\t01.00\t00.00\t01.00\t\tNET\r\n"
                       "03/11/24\t10:00\tOld\t00:30:00\t03.00\t00.00\t03.00\t\tOLD\r\n";

// The volumes of rows 0 to 4, then lines that count nothing: a start that does not read, a count
// that does not, and a month without a session. Row 3's start does not read, so neither does
// its volume line.
const QByteArray Volumes = "02/14/24\t10:00\tNET\t1000\t200\r\n"
                           "02/20/24\t10:00\tNET\t2048\t300\r\n"
                           "03/10/24\t10:00\tNET\t3145728\t20480\r\n"
                           "13/45/24\t10:00\tNET\t7\t7\r\n"
                           "03/11/24\t10:00\tOLD\t1048576\t6\r\n"
                           "03/12/24\t10:00\tOLD\t5x\t6\r\n"
                           "05/01/24\t10:00\tNET\t9\t9\r\n";

// Rows count from zero, so the fourth line of Log is row 3, the same number that --rows takes and
// unreadableRows gives.
const QString Unreadable =
    u"1 record in no month, its date, time or duration does not read: row 3\n"_s;

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of its name ending in
// _data, which fills the table the test fetches from. The class holds no state and each test makes
// its own TempHome, so none depends on another having run.
class TestCliMonths : public QObject {
    Q_OBJECT

private slots:
    void months_data();
    void months();
    void json();
    void projectionOfTheMonthRunning();
    void volumes_data();
    void volumes();
    void jsonVolumes();
    void chart_data();
    void chart();
    void chartUsage_data();
    void chartUsage();
};

// A line gives the month, its sessions, their duration, two costs, the sum of these and the free
// time left. The last stays empty for calendar months and for an id without free time.
void TestCliMonths::months_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // February adds rows 0 and 1: 30 and 40 minutes make 01:10:00, 3.00 and 4.00 make 7.00. March
    // adds rows 2 and 4 across both ids.
    QTest::newRow("calendar months") << QStringList{u"months"_s}
                                     << u"2024-02\t2\t01:10:00\t07.00\t00.00\t07.00\t\n"
                                        "2024-03\t2\t01:00:00\t06.00\t06.00\t12.00\t\n"_s
                                     << Unreadable;
    // Row 0, on 14 February, is a day short of NET's 15th and belongs to the month begun on 15
    // January, where 30 of the 60 free minutes remain. Rows 1 and 2 share the next month: their 70
    // minutes use up the free hour, and what is left stops at zero.
    QTest::newRow("billing months of every id")
        << QStringList{u"months"_s, u"--billing"_s}
        << u"2024-01-15 NET\t1\t00:30:00\t03.00\t00.00\t03.00\t00:30:00\n"
           "2024-02-15 NET\t2\t01:10:00\t07.00\t06.00\t13.00\t00:00:00\n"
           "2024-03-01 OLD\t1\t00:30:00\t03.00\t00.00\t03.00\t\n"_s
        << Unreadable;
    // The unreadable row has the id NET, so asking for OLD leaves it out and standard error stays
    // empty.
    QTest::newRow("one id") << QStringList{u"months"_s, u"--billing"_s, u"--id"_s, u"OLD"_s}
                            << u"2024-03-01 OLD\t1\t00:30:00\t03.00\t00.00\t03.00\t\n"_s
                            << QString();
    // Row 3 is not selected, so nothing is said of it, and row 0's month is gone because no
    // selected row falls in it.
    QTest::newRow("a selection counts its rows alone")
        << QStringList{u"months"_s, u"--billing"_s, u"--rows"_s, u"1,2"_s}
        << u"2024-02-15 NET\t2\t01:10:00\t07.00\t06.00\t13.00\t00:00:00\n"_s << QString();
}

void TestCliMonths::months() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    const CliResult result = RunCli(home, arguments);
    // QCOMPARE leaves the test at its first mismatch, so with standard error compared first a
    // failed run shows its message.
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, 0);
}

// Amounts are numbers written with two decimals, the currency is named once, and a billing
// month has the keys of a calendar month (its month, first and end) with its id beside them.
void TestCliMonths::json() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    const CliResult result = RunCli(home, {u"months"_s, u"--billing"_s, u"--json"_s});
    QCOMPARE(result.status, 0);
    // Searched in the raw text, since a parsed number no longer tells whether it was written 13.00
    // or 13.
    QVERIFY2(result.out.contains(u"\"total\": 13.00"_s), qPrintable(result.out));
    QCOMPARE(result.out.count(u"\"currency\""_s), 1);
    const QJsonObject document = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(document.value(u"currency"_s).toString(), u"$"_s);
    QCOMPARE(document.value(u"unreadableRows"_s).toArray(), QJsonArray{3});
    const QJsonArray months = document.value(u"months"_s).toArray();
    QCOMPARE(months.size(), 3);
    // Index 1 is NET's month from 15 February. Its end is the first day of the next month, not the
    // last day of this one.
    const QJsonObject february = months.at(1).toObject();
    QCOMPARE(february.value(u"id"_s).toString(), u"NET"_s);
    QCOMPARE(february.value(u"month"_s).toString(), u"2024-02"_s);
    QCOMPARE(february.value(u"first"_s).toString(), u"2024-02-15"_s);
    QCOMPARE(february.value(u"end"_s).toString(), u"2024-03-15"_s);
    QCOMPARE(february.value(u"sessions"_s).toInt(), 2);
    // 70 minutes are 4200 seconds, while the free time used below stops at the one hour NET has.
    QCOMPARE(february.value(u"seconds"_s).toInt(), 4200);
    QCOMPARE(february.value(u"total"_s).toDouble(), 13.0);
    QCOMPARE(february.value(u"freeUsed"_s).toString(), u"01:00:00"_s);
    QCOMPARE(february.value(u"freeLeft"_s).toString(), u"00:00:00"_s);
    // OLD has no free time, so the key is absent; a zero would read as free time used up.
    QVERIFY(!months.at(2).toObject().contains(u"freeLeft"_s));
    // A log without a volume file has no bytes, and says so in numbers.
    QCOMPARE(february.value(u"bytesReceived"_s).toInteger(), 0);
    QCOMPARE(february.value(u"bytesSent"_s).toInteger(), 0);
}

// The month running at --at is projected to its end at its rate so far: March 2024 until the 20th
// at noon is 19.5 of its 31 days; no other month is.
void TestCliMonths::projectionOfTheMonthRunning() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    home.Write(u"brevolnt.bvv"_s, Volumes);
    // --at sets the moment, so the figures do not depend on the day the test runs.
    const CliResult result =
        RunCli(home, {u"months"_s, u"--json"_s, u"--at"_s, u"2024-03-20T12:00"_s});
    QCOMPARE(result.status, 0);
    const QJsonArray months =
        QJsonDocument::fromJson(result.out.toUtf8()).object().value(u"months"_s).toArray();
    QCOMPARE(months.size(), 2);
    QVERIFY(!months.at(0).toObject().contains(u"projection"_s));
    const QJsonObject projection = months.at(1).toObject().value(u"projection"_s).toObject();
    // March has cost 12.00 so far, and 12.00 times 31 / 19.5 is 19.077, written as 19.08.
    QVERIFY2(result.out.contains(u"\"total\": 19.08"_s), qPrintable(result.out));
    // 3600 seconds times 31 / 19.5 is 5723.08.
    QCOMPARE(projection.value(u"seconds"_s).toInteger(), 5723);
    // Bytes received and sent are added first: 3145728 + 20480 + 1048576 + 6 is 4214790, which
    // times 31 / 19.5 is 6700435.4. The line with 5x adds nothing, not even its readable 6.
    QCOMPARE(projection.value(u"bytes"_s).toInteger(), 6700435);
}

// With a volume file beside the log each month ends with its sessions' bytes received and sent,
// by the month each volume line began in; the columns before them are those of a log without one.
void TestCliMonths::volumes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    // 1000 + 2048 is 3048 bytes, or 2.98 KiB, shown as 3.0; 500 is below 1024 and stays in bytes.
    // The volume line of May makes no month, as no session falls in it.
    QTest::newRow("calendar months")
        << QStringList{u"months"_s}
        << u"2024-02\t2\t01:10:00\t07.00\t00.00\t07.00\t\t3.0 KiB\t500 B\n"
           "2024-03\t2\t01:00:00\t06.00\t06.00\t12.00\t\t4.0 MiB\t20.0 KiB\n"_s;
    // OLD's 1048576 bytes leave March together with its session, so 4.0 MiB becomes 3.0 MiB.
    QTest::newRow("calendar months of one id")
        << QStringList{u"months"_s, u"--id"_s, u"NET"_s}
        << u"2024-02\t2\t01:10:00\t07.00\t00.00\t07.00\t\t3.0 KiB\t500 B\n"
           "2024-03\t1\t00:30:00\t03.00\t06.00\t09.00\t\t3.0 MiB\t20.0 KiB\n"_s;
    // Bytes follow the same boundary on the 15th as sessions do: the second month sent 300 + 20480
    // = 20780 bytes, 20.3 KiB, where calendar March has 20.0.
    QTest::newRow("billing months of every id")
        << QStringList{u"months"_s, u"--billing"_s}
        << u"2024-01-15 NET\t1\t00:30:00\t03.00\t00.00\t03.00\t00:30:00\t1000 B\t200 B\n"
           "2024-02-15 NET\t2\t01:10:00\t07.00\t06.00\t13.00\t00:00:00\t3.0 MiB\t20.3 KiB\n"
           "2024-03-01 OLD\t1\t00:30:00\t03.00\t00.00\t03.00\t\t1.0 MiB\t6 B\n"_s;
    QTest::newRow("billing months of one id")
        << QStringList{u"months"_s, u"--billing"_s, u"--id"_s, u"OLD"_s}
        << u"2024-03-01 OLD\t1\t00:30:00\t03.00\t00.00\t03.00\t\t1.0 MiB\t6 B\n"_s;
    // Row 1 is not selected, so its 2048 and 300 bytes are missing from February.
    QTest::newRow("a selection counts its rows' bytes alone")
        << QStringList{u"months"_s, u"--rows"_s, u"0,2"_s}
        << u"2024-02\t1\t00:30:00\t03.00\t00.00\t03.00\t\t1000 B\t200 B\n"
           "2024-03\t1\t00:30:00\t03.00\t06.00\t09.00\t\t3.0 MiB\t20.0 KiB\n"_s;
    QTest::newRow("a selection of a row whose start does not read")
        << QStringList{u"months"_s, u"--rows"_s, u"3,4"_s}
        << u"2024-03\t1\t00:30:00\t03.00\t00.00\t03.00\t\t1.0 MiB\t6 B\n"_s;
    // A single row is taken as no selection, so the output equals that of the billing months of
    // every id.
    QTest::newRow("one row selected counts the whole log")
        << QStringList{u"months"_s, u"--billing"_s, u"--rows"_s, u"4"_s}
        << u"2024-01-15 NET\t1\t00:30:00\t03.00\t00.00\t03.00\t00:30:00\t1000 B\t200 B\n"
           "2024-02-15 NET\t2\t01:10:00\t07.00\t06.00\t13.00\t00:00:00\t3.0 MiB\t20.3 KiB\n"
           "2024-03-01 OLD\t1\t00:30:00\t03.00\t00.00\t03.00\t\t1.0 MiB\t6 B\n"_s;
}

// Standard error is not compared here; months() covers it for the same log.
void TestCliMonths::volumes() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    home.Write(u"brevolnt.bvv"_s, Volumes);
    const CliResult result = RunCli(home, arguments);
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, 0);
}

// JSON gives the bytes exactly, beyond what a double holds too.
void TestCliMonths::jsonVolumes() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    // The first count is 2^64 - 1, the largest unsigned 64-bit number. The second is 2^53 + 1, the
    // first whole number a double cannot hold; it would turn into 9007199254740992.
    home.Write(u"brevolnt.bvv"_s,
               "02/14/24\t10:00\tNET\t18446744073709551615\t9007199254740993\r\n");
    const CliResult result = RunCli(home, {u"months"_s, u"--billing"_s, u"--json"_s});
    QCOMPARE(result.status, 0);
    // Searched as text, because parsing the JSON could round the very digits under test.
    QVERIFY2(result.out.contains(u"\"bytesReceived\": 18446744073709551615,\n"_s),
             qPrintable(result.out));
    QVERIFY2(result.out.contains(u"\"bytesSent\": 9007199254740993\n"_s), qPrintable(result.out));
    // The only volume line, of 14 February, belongs to the month begun on 15 January, so the other
    // two months give zero.
    QCOMPARE(result.out.count(u"\"bytesReceived\": 0,"_s), 2);
}

// The column begins holds the first bytes of the image; shown and left hold texts it must and must
// not contain.
void TestCliMonths::chart_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("begins");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("left");
    // --months counts back from today, so the month to expect has to come from the clock.
    const QString thisMonth = QDate::currentDate().toString(u"yyyy-MM");
    // A PNG holds its labels as pixels, so its signature is checked and both text lists stay
    // empty.
    QTest::newRow("png") << u"chart.png"_s << QStringList() << QByteArray("\x89PNG")
                         << QStringList() << QStringList();
    // An upper-case suffix must choose SVG too. The chart covers the months of the log's sessions,
    // so the neighbours January and April are absent.
    QTest::newRow("svg of the whole log")
        << u"chart.SVG"_s << QStringList() << QByteArray("<?xml")
        << QStringList{u"Cost per month"_s, u"2024-02"_s, u"2024-03"_s}
        << QStringList{u"2024-01"_s, u"2024-04"_s};
    QTest::newRow("svg of the last two months")
        << u"chart.svg"_s << QStringList{u"--months"_s, u"2"_s} << QByteArray("<?xml")
        << QStringList{thisMonth} << QStringList{u"2024-02"_s, u"2024-03"_s};
}

void TestCliMonths::chart() {
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, begins);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, left);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    const CliResult result =
        RunCli(home, QStringList{u"chart"_s, u"-o"_s, home.Path(file)} + options);
    // The unreadable row is reported, yet the chart is still made and the status is 0.
    QCOMPARE(result.err, Unreadable);
    QCOMPARE(result.status, 0);
    QFile image(home.Path(file));
    QVERIFY(image.open(QIODevice::ReadOnly));
    const QByteArray bytes = image.readAll();
    QVERIFY(bytes.startsWith(begins));
    for (const QString& text : shown) {
        QVERIFY2(bytes.contains(text.toUtf8()), qPrintable(text));
    }
    for (const QString& text : left) {
        QVERIFY2(!bytes.contains(text.toUtf8()), qPrintable(text));
    }
}

// The mistakes lie in the arguments, not in the data: no output file, a suffix that is not
// accepted as an image, and a count of zero months.
void TestCliMonths::chartUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no file") << QStringList{u"chart"_s};
    QTest::newRow("not an image") << QStringList{u"chart"_s, u"-o"_s, u"chart.pdf"_s};
    QTest::newRow("no months") << QStringList{u"chart"_s, u"-o"_s, u"c.png"_s, u"--months"_s,
                                              u"0"_s};
}

void TestCliMonths::chartUsage() {
    QFETCH(QStringList, arguments);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    const CliResult result = RunCli(home, arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(result.err.startsWith(u"brevolnt-cli: "_s));
    QVERIFY(!QFile::exists(home.Path(u"c.png"_s)));
}

// Runs the tests under a QCoreApplication, so they need no display. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestCliMonths)
#include "test_cli_months.moc"

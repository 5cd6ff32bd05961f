/*
 * Runs the days command, which lists one calendar month day by day with sessions, time, costs and
 * bytes, and checks it in two ways. days() and json() hold it against figures written out for logs
 * joined from the records of VariedLogs. totalIsTheMonth() has no such figures and compares its
 * totals with what the months command gives for the same log. Notices about records that do not
 * read go to standard error and leave the status at 0.
 */
#include "CliRun.h"
#include "TempHome.h"
#include "VariedLogs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace VariedLogs;

namespace {

// Row numbers count from 0: the record that does not read stands fourth in its log. This is the
// singular form; the case with 20 such records has the plural.
const QString Unreadable =
    u"1 record in no month, its date, time or duration does not read: row 3\n"_s;

// Output that is no JSON object, such as that of a failed run, gives an empty object, so a caller
// has to check the status or the content before relying on a value.
QJsonObject JsonOf(const CliResult& result) {
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

} // namespace

class TestCliDays : public QObject {
    Q_OBJECT

private slots:
    void days_data();
    void days();
    void json();
    void totalIsTheMonth_data();
    void totalIsTheMonth();
};

void TestCliDays::days_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("volumes");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    const QByteArray inOrder = Joined({First, Second, Third, Old});
    // The total adds the two days: 12.35 + 03.00 = 15.35 and 18.35 + 03.00 = 21.35. Sizes are
    // rounded for display: 20480 + 6 bytes show as 20.0 KiB, while json() sees 20486.
    const QString march = u"2024-03-10\t1\t01:30:05\t12.35\t06.00\t18.35\t3.0 MiB\t20.0 KiB\n"
                          "2024-03-11\t1\t00:30:00\t03.00\t00.00\t03.00\t1.0 MiB\t6 B\n"
                          "Total\t2\t02:00:05\t15.35\t06.00\t21.35\t4.0 MiB\t20.0 KiB\n"_s;
    QTest::newRow("the month of the last record")
        << inOrder << true << QStringList{u"days"_s} << march << QString() << 0;
    // The month's bytes are those of every volume line in it, of days without a session too.
    QTest::newRow("a month asked")
        << inOrder << true << QStringList{u"days"_s, u"--month"_s, u"2024-02"_s}
        << u"2024-02-14\t1\t00:30:00\t03.00\t00.00\t03.00\t1000 B\t200 B\n"
           "2024-02-20\t1\t00:40:00\t04.10\t01.25\t05.35\t2.0 KiB\t300 B\n"
           "Total\t2\t01:10:00\t07.10\t01.25\t08.35\t169.0 KiB\t17.1 KiB\n"_s
        << QString() << 0;
    // A month asked for need not occur in the log: the Total line then stands alone with zeros,
    // and the status is 0.
    QTest::newRow("a month without sessions")
        << inOrder << true << QStringList{u"days"_s, u"--month"_s, u"2024-05"_s}
        << u"Total\t0\t00:00:00\t00.00\t00.00\t00.00\t0 B\t0 B\n"_s << QString() << 0;
    QTest::newRow("no volume file") << inOrder << false << QStringList{u"days"_s}
                                    << u"2024-03-10\t1\t01:30:05\t12.35\t06.00\t18.35\t0 B\t0 B\n"
                                       "2024-03-11\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"
                                       "Total\t2\t02:00:05\t15.35\t06.00\t21.35\t0 B\t0 B\n"_s
                                    << QString() << 0;
    // The record that stands last decides the month, not the latest date. Second, of February,
    // ends this log, so the March records Third and Old are passed over, and First is found
    // although another month's record lies between.
    QTest::newRow("the last month's records before another month's")
        << Joined({Third, First, Old, Second}) << false << QStringList{u"days"_s}
        << u"2024-02-14\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"
           "2024-02-20\t1\t00:40:00\t04.10\t01.25\t05.35\t0 B\t0 B\n"
           "Total\t2\t01:10:00\t07.10\t01.25\t08.35\t0 B\t0 B\n"_s
        << QString() << 0;
    // BadDate cannot name a month, so the record before it does: Old, which gives March. The row
    // that does not read is reported, but the run succeeds.
    QTest::newRow("a last record that does not read")
        << Joined({First, Second, Old, BadDate}) << false << QStringList{u"days"_s}
        << u"2024-03-11\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"
           "Total\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"_s
        << Unreadable << 0;
    // The last lines of the log guess the month of its last record; the whole log checks it.
    QTest::newRow("a last record whose duration does not read")
        << Joined({First, Old, BadDuration}) << false << QStringList{u"days"_s}
        << u"2024-03-11\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"
           "Total\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"_s
        << u"1 record in no month, its date, time or duration does not read: row 2\n"_s << 0;
    // Twenty lines of 300 bytes put 6000 bytes of junk after the last readable record, so a look
    // at the end of the log alone may meet no record; the month must still be March. Rows 0 and 1
    // read, hence the list from 2 to 21.
    QTest::newRow("last lines that do not read")
        << Joined({First, Old}) + Joined(QList<QByteArray>(20, QByteArray(300, 'x'))) << false
        << QStringList{u"days"_s}
        << u"2024-03-11\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"
           "Total\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"_s
        << u"20 records in no month, their date, time or duration does not read: rows 2, 3, 4, "
           "5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21\n"_s
        << 0;
    // Amounts too large to sum do not matter while they lie outside the month shown: March is
    // listed with status 0.
    QTest::newRow("a sum beyond a total in another month")
        << Joined({First, Beyond, Old}) << false << QStringList{u"days"_s}
        << u"2024-03-11\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"
           "Total\t1\t00:30:00\t03.00\t00.00\t03.00\t0 B\t0 B\n"_s
        << QString() << 0;
    // Here the large amounts stand last and so decide the month shown. The run fails with status 1
    // and prints no part of the list.
    QTest::newRow("a sum beyond a total in the month")
        << Joined({First, Beyond, Beyond}) << false << QStringList{u"days"_s} << QString()
        << u"brevolnt-cli: '46116860183800000' is not a valid floating point value\n"_s << 1;
}

void TestCliDays::days() {
    QFETCH(QByteArray, log);
    QFETCH(bool, volumes);
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, log);
    if (volumes) {
        home.Write(u"brevolnt.bvv"_s, Volumes);
    }
    const CliResult result = RunCli(home, arguments);
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
}

// The month and its bounds as the months command names them, amounts as numbers with two
// decimals, bytes exact.
void TestCliDays::json() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Joined({First, Second, Third, Old, BadDate}));
    home.Write(u"brevolnt.bvv"_s, Volumes);
    const CliResult result = RunCli(home, {u"days"_s, u"--json"_s});
    QCOMPARE(result.status, 0);
    // The comma after 18.35 rules out further digits, which the comparisons of doubles below could
    // let pass.
    QVERIFY2(result.out.contains(u"\"total\": 18.35,"_s), qPrintable(result.out));
    const QJsonObject document = JsonOf(result);
    QCOMPARE(document.value(u"currency"_s).toString(), u"$"_s);
    QCOMPARE(document.value(u"month"_s).toString(), u"2024-03"_s);
    QCOMPARE(document.value(u"first"_s).toString(), u"2024-03-01"_s);
    // The end is the first day after the month, so a day belongs to it if first <= day < end.
    QCOMPARE(document.value(u"end"_s).toString(), u"2024-04-01"_s);
    QCOMPARE(document.value(u"unreadableRows"_s).toArray(), QJsonArray{4});
    const QJsonArray days = document.value(u"days"_s).toArray();
    QCOMPARE(days.size(), 2);
    const QJsonObject tenth = days.at(0).toObject();
    QCOMPARE(tenth.value(u"day"_s).toString(), u"2024-03-10"_s);
    QCOMPARE(tenth.value(u"sessions"_s).toInt(), 1);
    QCOMPARE(tenth.value(u"time"_s).toString(), u"01:30:05"_s);
    QCOMPARE(tenth.value(u"seconds"_s).toInt(), 5405);
    QCOMPARE(tenth.value(u"telecom"_s).toDouble(), 12.35);
    QCOMPARE(tenth.value(u"service"_s).toDouble(), 6.0);
    QCOMPARE(tenth.value(u"bytesReceived"_s).toInteger(), 3145728);
    QCOMPARE(tenth.value(u"bytesSent"_s).toInteger(), 20480);
    const QJsonObject totals = document.value(u"totals"_s).toObject();
    QCOMPARE(totals.value(u"sessions"_s).toInt(), 2);
    QCOMPARE(totals.value(u"total"_s).toDouble(), 21.35);
    QCOMPARE(totals.value(u"bytesReceived"_s).toInteger(), 4194304);
    QCOMPARE(totals.value(u"bytesSent"_s).toInteger(), 20486);
}

void TestCliDays::totalIsTheMonth_data() {
    QTest::addColumn<QByteArray>("log");
    for (const auto& [name, log] : Logs()) {
        QTest::addRow("%s", name) << log;
    }
}

// Over logs of every kind the month's line of the days is what the months command gives for that
// calendar month, bytes included, or both end in the same error.
void TestCliDays::totalIsTheMonth() {
    QFETCH(QByteArray, log);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, log);
    home.Write(u"brevolnt.bvv"_s, Volumes);
    const CliResult days = RunCli(home, {u"days"_s, u"--json"_s});
    const CliResult months = RunCli(home, {u"months"_s, u"--json"_s});
    if (days.status != 0) {
        // When no month can be told from the log, the message of days points to --month, and the
        // months command must then list no month. For other failures both commands must give the
        // same message and status.
        if (days.err.contains(u"--month"_s)) {
            QCOMPARE(JsonOf(months).value(u"months"_s).toArray(), QJsonArray());
            return;
        }
        QCOMPARE(days.err, months.err);
        QCOMPARE(days.status, months.status);
        return;
    }
    const QJsonObject document = JsonOf(days);
    // If the months command does not list the month, this object stays empty and the comparisons
    // at the end fail.
    QJsonObject month;
    for (const QJsonValue listed : JsonOf(months).value(u"months"_s).toArray()) {
        if (listed.toObject().value(u"month"_s) == document.value(u"month"_s)) {
            month = listed.toObject();
        }
    }
    const QJsonObject totals = document.value(u"totals"_s).toObject();
    // Without this check an empty totals object would pass, since the loop below would compare
    // nothing.
    QVERIFY(!totals.isEmpty());
    for (const QString& key : totals.keys()) {
        QCOMPARE(totals.value(key), month.value(key));
    }
}

QTEST_GUILESS_MAIN(TestCliDays)
#include "test_cli_days.moc"

/*
 * Puts a table of questions to the real command-line program, each row giving the arguments and
 * the exact status, output and error text that must come back. Qt Test calls answers_data() to
 * fill the table and then answers() once for each row. Each call writes the services file, the log
 * and an empty log into a home of its own, so no row sees what another one changed. RunCli()
 * starts the program there and returns the three results that are compared.
 */
#include "CliRun.h"
#include "TempHome.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "Free" (FRE) every day with a free hour a month; "Net" (NET) on weekdays alone.
const QByteArray Services =
    "Free\t000.0000\t003.6000\t0\t0\tX\tFRE\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t001:00\t0\t1\t000.00\t000.00\t0\t01\t   .    \r\n"
    "Net\t000.1000\t001.8000\t0\t0\tX\tNET\t "
    "5\t1\t1\t1\t1\t1\t0\t0\t00:00\t23:59\t0\t000:00\t0\t1\t000.00\t000.00\t0\t01\t   .    \r\n";

// The records count from 0 in this order, which is how --from names them. Their costs follow from
// Services: 20 minutes of Net at 0.10 a minute are 2.00 and at 1.80 an hour 0.60, together 2.60.
// The expected totals, months and days below are sums of these lines, so a change here has to be
// carried into those rows.
const QByteArray Log = "11/16/26\t09:00\tNet\t00:20:00\t02.00\t00.60\t02.60\t\tNET\r\n"
                       "12/01/26\t09:00\tFree\t00:45:00\t00.00\t00.00\t00.00\t\tFRE\r\n"
                       "12/24/26\t08:00\tNet\t00:10:00\t01.00\t00.30\t01.30\t\tNET\r\n";

const QString Prefix = u"brevolnt-cli: "_s;

} // namespace

// What the batch front end answers to a question that names what is not there, to dates in
// either form and to a date range alone. Arguments that name something the files do not hold
// (an id, a record past the end) are usage errors (2), as a row past the end already was; a
// well-formed question without an answer (no tariff valid at the moment) and the errors of
// files and conversions are 1. Every error begins with the program's name.
class TestCliAnswers : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with answers() by the _data ending and does not run it as a test itself;
    // renaming one without the other leaves the test without its rows.
    void answers_data();
    void answers();
};

// The err column holds the word SERVICES where the program names the services file, because that
// path is known only once answers() has written the file.
void TestCliAnswers::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("find an unknown id") << QStringList{u"find"_s, u"ZZZ"_s} << 2 << QString()
                                        << Prefix + u"SERVICES has no tariff of ZZZ\n"_s;
    // December 26th 2026 is a Saturday and Net is valid on weekdays alone, so the id is found but
    // no tariff answers: status 1, not 2.
    QTest::newRow("find with no tariff valid then")
        << QStringList{u"find"_s, u"NET"_s, u"12/26/26 10:15"_s} << 1 << QString()
        << Prefix + u"no tariff of NET is valid at 12/26/26 10:15\n"_s;
    // The answer is the index of the tariff in Services, counted from 0, so Net is 1. The 25th is
    // a Friday, and the id is found in small letters too.
    QTest::newRow("find at an ISO moment")
        << QStringList{u"find"_s, u"net"_s, u"2026-12-25 10:15"_s} << 0 << u"1\n"_s << QString();
    // The message repeats the moment as it was typed, with its T and seconds, rather than in the
    // form of the locale.
    QTest::newRow("find at an ISO moment with T")
        << QStringList{u"find"_s, u"NET"_s, u"2026-12-26T10:15:30"_s} << 1 << QString()
        << Prefix + u"no tariff of NET is valid at 2026-12-26T10:15:30\n"_s;
    QTest::newRow("find at an ISO date that is none")
        << QStringList{u"find"_s, u"NET"_s, u"2026-02-30 10:15"_s} << 1 << QString()
        << Prefix + u"'2026-02-30 10:15' is not a valid date and time\n"_s;
    // Tariff 0 is Free, with one free hour a month. The log already holds 45 minutes of FRE in
    // December, so 15 free minutes are left of the hour asked about; the other 45 minutes at 3.60
    // an hour cost 2.70.
    QTest::newRow("cost at an ISO moment")
        << QStringList{u"cost"_s, u"0"_s, u"01:00:00"_s, u"2026-12-24 10:15"_s} << 0
        << u"00.00\t02.70\t02.70\n"_s << QString();
    // Services holds the tariffs 0 and 1, so 2 is the first index that is out of bounds.
    QTest::newRow("cost index out of bounds")
        << QStringList{u"cost"_s, u"2"_s, u"00:30:00"_s, u"12/24/26 10:15"_s} << 1 << QString()
        << Prefix + u"List index out of bounds\n"_s;
    QTest::newRow("months of an id the log lacks")
        << QStringList{u"months"_s, u"--id"_s, u"ZZZ"_s} << 2 << QString()
        << Prefix + u"the log has no records of ZZZ\n"_s;
    QTest::newRow("months of an id as the log writes it")
        << QStringList{u"months"_s, u"--id"_s, u"FRE"_s} << 0
        << u"2026-12\t1\t00:45:00\t00.00\t00.00\t00.00\t\n"_s << QString();
    QTest::newRow("budget of an id with no tariff")
        << QStringList{u"budget"_s, u"--id"_s, u"ZZZ"_s} << 2 << QString()
        << Prefix + u"SERVICES has no tariff of ZZZ\n"_s;
    QTest::newRow("budget with none set")
        << QStringList{u"budget"_s} << 0 << QString() << QString();
    QTest::newRow("recost past the end")
        << QStringList{u"recost"_s, u"--from"_s, u"9999"_s} << 2 << QString()
        << Prefix + u"record 9999 is past the end of the log (3 records)\n"_s;
    // The last record is 2, so a start equal to the number of records is already refused; the next
    // row starts one lower and passes.
    QTest::newRow("recost at the end")
        << QStringList{u"recost"_s, u"--from"_s, u"3"_s} << 2 << QString()
        << Prefix + u"record 3 is past the end of the log (3 records)\n"_s;
    // Success prints nothing here. Only the status tells it from a run that timed out, for which
    // RunCli() gives empty texts too, but -1.
    QTest::newRow("recost from the last record")
        << QStringList{u"recost"_s, u"--from"_s, u"2"_s} << 0 << QString() << QString();
    QTest::newRow("missing log") << QStringList{u"totals"_s, u"--log"_s, u"none.bvl"_s} << 1
                                 << QString() << Prefix + u"Cannot open file none.bvl\n"_s;
    // Both ends belong to the range: the record of 08:00 on the last day counts. The two Net
    // records give 20 + 10 minutes and 2.60 + 1.30 = 3.90, while the Free record between them
    // fails the prefix.
    QTest::newRow("zoom between ISO dates")
        << QStringList{u"totals"_s,     u"--zoom"_s, u"N"_s,         u"--between"_s,
                       u"2026-11-01"_s, u"--and"_s,  u"2026-12-24"_s}
        << 0 << u"Totals [2 Selected Entries]\t00:30:00\t03.00\t00.90\t03.90\n"_s << QString();
    QTest::newRow("zoom between dates of the locale")
        << QStringList{u"totals"_s,   u"--zoom"_s, u"N"_s,       u"--between"_s,
                       u"11/01/26"_s, u"--and"_s,  u"12/24/26"_s}
        << 0 << u"Totals [2 Selected Entries]\t00:30:00\t03.00\t00.90\t03.90\n"_s << QString();
    QTest::newRow("a date range alone")
        << QStringList{u"totals"_s, u"--between"_s, u"2026-12-01"_s, u"--and"_s, u"2026-12-31"_s}
        << 0 << u"Totals [2 Selected Entries]\t00:55:00\t01.00\t00.30\t01.30\n"_s << QString();
    // An empty prefix leaves the choice to the dates: records 0 and 1, 20 + 45 minutes. The two
    // ends of one range may be written in different forms.
    QTest::newRow("a date range with an empty prefix")
        << QStringList{u"totals"_s,     u"--zoom"_s, QString(),    u"--between"_s,
                       u"2026-11-01"_s, u"--and"_s,  u"12/01/26"_s}
        << 0 << u"Totals [2 Selected Entries]\t01:05:00\t02.00\t00.60\t02.60\n"_s << QString();
    // Without --and the range does not stop at its first day: the record of the 24th is counted
    // with that of the 1st, 45 + 10 minutes.
    QTest::newRow("a first day alone")
        << QStringList{u"totals"_s, u"--between"_s, u"2026-12-01"_s} << 0
        << u"Totals [2 Selected Entries]\t00:55:00\t01.00\t00.30\t01.30\n"_s << QString();
    QTest::newRow("an ISO date that is none")
        << QStringList{u"totals"_s, u"--between"_s, u"2026-13-01"_s} << 1 << QString()
        << Prefix + u"'2026-13-01' is not a valid date\n"_s;
    QTest::newRow("rows with a date range")
        << QStringList{u"totals"_s, u"--rows"_s, u"0,1"_s, u"--between"_s, u"2026-12-01"_s} << 2
        << QString() << Prefix + u"--rows and a date range cannot be given together\n"_s;
    QTest::newRow("months of a date range")
        << QStringList{u"months"_s, u"--between"_s, u"2026-11-01"_s, u"--and"_s, u"2026-12-01"_s}
        << 0
        << u"2026-11\t1\t00:20:00\t02.00\t00.60\t02.60\t\n"
           "2026-12\t1\t00:45:00\t00.00\t00.00\t00.00\t\n"_s
        << QString();
    // A malformed month is a usage error (2), whereas a date after --between that does not convert
    // is 1.
    QTest::newRow("days of a month that is none")
        << QStringList{u"days"_s, u"--month"_s, u"2026-13"_s} << 2 << QString()
        << Prefix + u"--month needs a month as YYYY-MM, not 2026-13\n"_s;
    QTest::newRow("days of a day")
        << QStringList{u"days"_s, u"--month"_s, u"2026-12-01"_s} << 2 << QString()
        << Prefix + u"--month needs a month as YYYY-MM, not 2026-12-01\n"_s;
    QTest::newRow("days of an id") << QStringList{u"days"_s, u"--id"_s, u"NET"_s} << 2 << QString()
                                   << Prefix + u"unknown option --id for days\n"_s;
    QTest::newRow("days of an empty log")
        << QStringList{u"days"_s, u"--log"_s, u"empty.bvl"_s} << 1 << QString()
        << Prefix +
               u"the log has no record to choose a month by; name one with --month YYYY-MM\n"_s;
    // The empty log fails only when it has to supply the month. With the month named, the same log
    // gives a total line of zeros and status 0.
    QTest::newRow("days of a month of an empty log")
        << QStringList{u"days"_s, u"--log"_s, u"empty.bvl"_s, u"--month"_s, u"2026-12"_s} << 0
        << u"Total\t0\t00:00:00\t00.00\t00.00\t00.00\t0 B\t0 B\n"_s << QString();
    // The last record lies in December, so the November one stays out, and only days with a
    // session get a line. The test writes no volume file, hence 0 B.
    QTest::newRow("days of the last record's month")
        << QStringList{u"days"_s} << 0
        << u"2026-12-01\t1\t00:45:00\t00.00\t00.00\t00.00\t0 B\t0 B\n"
           "2026-12-24\t1\t00:10:00\t01.00\t00.30\t01.30\t0 B\t0 B\n"
           "Total\t2\t00:55:00\t01.00\t00.30\t01.30\t0 B\t0 B\n"_s
        << QString();
}

void TestCliAnswers::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TempHome home;
    const QString services = home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    home.Write(u"empty.bvl"_s, QByteArray());
    const CliResult result = RunCli(home, arguments);
    // The error text is compared first: QCOMPARE leaves the function at the first difference, and
    // the program's own message tells more about a failed row than a differing status.
    QCOMPARE(result.err, QString(err).replace(u"SERVICES"_s, services));
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
}

// The test itself needs no display, as the program runs in a process of its own. The moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCliAnswers)
#include "test_cli_answers.moc"

/*
 * Runs the commands that read or rewrite the session log, such as recost, totals, export and
 * report, on logs of a few records, and checks output, messages, exit status and the log left
 * behind. A test puts tariffs and a log into a temporary home, runs one command there and reads
 * the files back, because a command that fails must leave the log byte for byte as it was. Costed
 * links the cases: it is what a recost makes of Log, the input of the reading commands and the
 * yardstick after a failure.
 */
#include "CliRun.h"
#include "TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One tariff, id NET: 0.10 a minute for the call, 0.60 a minute for the service beyond a free
// hour in each month from the 15th.
const QByteArray Services =
    "Net\t000.1000\t000.6000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t001:00\t0\t0\t000.00\t000.00\t0\t15\t   .    \r\n";

const QByteArray Log = "02/14/24\t10:00\tNet\t00:30:00\t\t\t\t\tNET\r\n"
                       "02/20/24\t10:00\tNet\t00:40:00\t\t\t\t\tNET\r\n"
                       "03/10/24\t10:00\tNet\t00:30:00\t\t\t\tsaid \"hi\"\tNET\r\n";

// What Services makes of Log. The call costs 0.10 a minute: 03.00, 04.00 and 03.00. Row 0 falls in
// the billing month that ends on 14 February and stays within its free hour. Row 1 uses 40 of the
// 60 free minutes of the next one; row 2, on 10 March, still belongs to that month, has 20 left
// and pays 10 x 0.60 = 06.00.
const QByteArray Costed =
    "02/14/24\t10:00\tNet\t00:30:00\t03.00\t00.00\t03.00\t\tNET\r\n"
    "02/20/24\t10:00\tNet\t00:40:00\t04.00\t00.00\t04.00\t\tNET\r\n"
    "03/10/24\t10:00\tNet\t00:30:00\t03.00\t06.00\t09.00\tsaid \"hi\"\tNET\r\n";

// Adds a row 3 whose duration and call cost are no numbers. The rows before it read well, so a
// command may get some way before it fails.
const QByteArray HandEdited = Costed + "03/11/24\t10:00\tNet\t00:4x:00\tabc\t\t\t\tNET\r\n";

// The report's heading names the moment it was produced, which two runs need not share: the
// rest of the text is compared.
QString WithoutProductionMoment(QString out) {
    // The pattern stops at the end of the line, so the rest of the report is still compared.
    // Output without such a heading comes back unchanged, which lets one test use this for several
    // commands.
    static const QRegularExpression moment(QStringLiteral("\tProduced [^\n]*"));
    return out.replace(moment, QStringLiteral("\tProduced"));
}

} // namespace

class TestCliLog : public QObject {
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void recostOfAMissingLogCreatesNothing();
    void missingLogIsAnError_data();
    void missingLogIsAnError();
    void recostRefusesCostsBeyondAnAmount_data();
    void logReadShortIsNeverWrittenOver();
    void blankLinesAreReadAsTheWindowReadsThem_data();
    void blankLinesAreReadAsTheWindowReadsThem();
    void recostRefusesCostsBeyondAnAmount();
    void exportToFile();
    void exportToMissingFolderShowsTheReason();
    void reportLines();
    void reportToPdf();
};

void TestCliLog::commands_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QByteArray>("logAfter");
    QTest::newRow("recost") << Log << QStringList{u"recost"_s} << 0 << QString() << QString()
                            << Costed;
    // Rows 0 and 1 keep their empty costs, but the 40 minutes of row 1 still count against the
    // free hour; without them row 2 would have no service charge instead of 06.00.
    QTest::newRow("recost from a record")
        << Log << QStringList{u"recost"_s, u"--from"_s, u"2"_s} << 0 << QString() << QString()
        << Log.left(Log.indexOf("03/10")) +
               "03/10/24\t10:00\tNet\t00:30:00\t03.00\t06.00\t09.00\tsaid \"hi\"\tNET\r\n";
    // One bad record stops the whole recost, although the three before it could be costed. The
    // file stays as it was, down to the text abc.
    QTest::newRow("recost stops and saves nothing")
        << HandEdited << QStringList{u"recost"_s} << 1 << QString()
        << u"brevolnt-cli: '4x' is not a valid integer value\n"_s << HandEdited;
    QTest::newRow("recost from no number")
        << Log << QStringList{u"recost"_s, u"--from"_s, u"x"_s} << 2 << QString()
        << u"brevolnt-cli: --from needs a record number from 0, not x\n"_s << Log;
    QTest::newRow("totals") << Costed << QStringList{u"totals"_s} << 0
                            << u"Totals [All 3 Entries]\t01:40:00\t10.00\t06.00\t16.00\n"_s
                            << QString() << Costed;
    // Rows count from 0, so these are the first and the third record: 60 minutes, 06.00 + 06.00 =
    // 12.00.
    QTest::newRow("totals of rows")
        << Costed << QStringList{u"totals"_s, u"--rows"_s, u"0,2"_s} << 0
        << u"Totals [2 Selected Entries]\t01:00:00\t06.00\t06.00\t12.00\n"_s << QString() << Costed;
    // The day after --and is the last one taken in, here 20 February: rows 0 and 1, 70 minutes and
    // 07.00.
    QTest::newRow("totals of a zoom")
        << Costed << QStringList{u"totals"_s, u"--zoom"_s, u"Net"_s, u"--and"_s, u"02/20/24"_s} << 0
        << u"Totals [2 Selected Entries]\t01:10:00\t07.00\t00.00\t07.00\n"_s << QString() << Costed;
    QTest::newRow("totals of an unreadable duration")
        << HandEdited << QStringList{u"totals"_s} << 1 << QString()
        << u"brevolnt-cli: '4x' is not a valid integer value\n"_s << HandEdited;
    QTest::newRow("bad row list") << Costed << QStringList{u"totals"_s, u"--rows"_s, u"1-x"_s} << 2
                                  << QString() << u"brevolnt-cli: bad row list 1-x\n"_s << Costed;
    QTest::newRow("row past the end")
        << Costed << QStringList{u"copy"_s, u"--rows"_s, u"0,3"_s} << 2 << QString()
        << u"brevolnt-cli: row 3 is past the end of the log (3 records)\n"_s << Costed;
    // The whole log is read before any row of it is summed.
    QTest::newRow("row past the end after an unreadable duration")
        << HandEdited << QStringList{u"totals"_s, u"--rows"_s, u"3,0-1,9"_s} << 2 << QString()
        << u"brevolnt-cli: row 9 is past the end of the log (4 records)\n"_s << HandEdited;
    // Counted out first, the range would be billions of rows and the last one would overflow.
    QTest::newRow("range to the largest row number")
        << Costed << QStringList{u"totals"_s, u"--rows"_s, u"1-2147483647"_s} << 2 << QString()
        << u"brevolnt-cli: row 3 is past the end of the log (3 records)\n"_s << Costed;
    // The form of the whole list is judged before its numbers are held against the log, so the
    // message is about the list and not about row 3.
    QTest::newRow("bad item after a range past the end")
        << Costed << QStringList{u"totals"_s, u"--rows"_s, u"0-5,x"_s} << 2 << QString()
        << u"brevolnt-cli: bad row list 0-5,x\n"_s << Costed;
    QTest::newRow("rows and zoom")
        << Costed << QStringList{u"totals"_s, u"--rows"_s, u"0"_s, u"--zoom"_s, u"N"_s} << 2
        << QString() << u"brevolnt-cli: --rows and --zoom cannot be given together\n"_s << Costed;
    // There is no month 13. The option itself is in order and the value does not read as a date,
    // which gives status 1 and not 2.
    QTest::newRow("zoom date unreadable")
        << Costed << QStringList{u"totals"_s, u"--zoom"_s, u"N"_s, u"--between"_s, u"13/01/24"_s}
        << 1 << QString() << u"brevolnt-cli: '13/01/24' is not a valid date\n"_s << Costed;
    // The fields stand in quotes, and a quote inside a field is doubled. The id is not exported:
    // the note is the eighth and last field.
    QTest::newRow("export")
        << Costed << QStringList{u"export"_s, u"--rows"_s, u"1-2"_s} << 0
        << u"\"02/20/24\",\"10:00\",\"Net\",\"00:40:00\",\"04.00\",\"00.00\",\"04.00\",\"\"\r\n"
           "\"03/10/24\",\"10:00\",\"Net\",\"00:30:00\",\"03.00\",\"06.00\",\"09.00\",\"said \"\"hi\"\"\"\r\n"_s
        << QString() << Costed;
    // The day after --between is the first one taken in, so rows 1 and 2 remain. A copied line has
    // a tab after its last field too, and leaves out the id.
    QTest::newRow("copy of a zoom")
        << Costed << QStringList{u"copy"_s, u"--zoom"_s, u"Net"_s, u"--between"_s, u"02/15/24"_s}
        << 0
        << u"02/20/24\t10:00\tNet\t00:40:00\t04.00\t00.00\t04.00\t\t\r\n"
           "03/10/24\t10:00\tNet\t00:30:00\t03.00\t06.00\t09.00\tsaid \"hi\"\t\r\n"_s
        << QString() << Costed;
    // From 1 March on just row 2 matches, but a zoom that finds a single record counts as no
    // selection: the three records are copied.
    QTest::newRow("a zoom of one record copies all")
        << Costed << QStringList{u"copy"_s, u"--zoom"_s, u"Net"_s, u"--between"_s, u"03/01/24"_s}
        << 0
        << u"02/14/24\t10:00\tNet\t00:30:00\t03.00\t00.00\t03.00\t\t\r\n"
           "02/20/24\t10:00\tNet\t00:40:00\t04.00\t00.00\t04.00\t\t\r\n"
           "03/10/24\t10:00\tNet\t00:30:00\t03.00\t06.00\t09.00\tsaid \"hi\"\t\r\n"_s
        << QString() << Costed;
}

void TestCliLog::commands() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, logAfter);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, log);
    const CliResult result = RunCli(home, arguments);
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
    QCOMPARE(home.Read(u"brevolnt.bvl"_s), logAfter);
    // A command that wrote the log leaves no lock file of its save behind.
    QCOMPARE(QDir(home.Path(QString())).entryList({u"*.lock"_s}, QDir::Files), QStringList());
}

void TestCliLog::recostOfAMissingLogCreatesNothing() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    // The name lacks its last letter, and the home has no such file. As recost writes the log
    // back, it could otherwise leave a new file under the mistyped name.
    const QString mistyped = home.Path(u"brevolnt.bv"_s);
    const CliResult result = RunCli(home, {u"recost"_s, u"--log"_s, mistyped});
    QCOMPARE(result.err, u"brevolnt-cli: Cannot open file "_s + mistyped + u'\n');
    QCOMPARE(result.status, 1);
    QVERIFY(!QFileInfo::exists(mistyped));
}

void TestCliLog::missingLogIsAnError_data() {
    QTest::addColumn<QStringList>("command");
    QTest::newRow("totals") << QStringList{u"totals"_s};
    QTest::newRow("months") << QStringList{u"months"_s};
    QTest::newRow("billing months") << QStringList{u"months"_s, u"--billing"_s};
    QTest::newRow("report") << QStringList{u"report"_s};
    QTest::newRow("export") << QStringList{u"export"_s};
    QTest::newRow("copy") << QStringList{u"copy"_s};
    QTest::newRow("compare") << QStringList{u"compare"_s, u"brevolnt.sdf"_s};
    QTest::newRow("chart") << QStringList{u"chart"_s, u"-o"_s, u"chart.png"_s};
    QTest::newRow("cost") << QStringList{u"cost"_s, u"0"_s, u"00:30:00"_s, u"12/24/26 10:15"_s};
}

// A mistyped log name in a cron job must not pass as a log without records.
void TestCliLog::missingLogIsAnError() {
    QFETCH(QStringList, command);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    const QString mistyped = home.Path(u"brevolnt.bv"_s);
    const CliResult result = RunCli(home, command + QStringList{u"--log"_s, mistyped});
    QCOMPARE(result.err, u"brevolnt-cli: Cannot open file "_s + mistyped + u'\n');
    QCOMPARE(result.out, QString());
    QCOMPARE(result.status, 1);
    QVERIFY(!QFileInfo::exists(home.Path(u"chart.png"_s)));
}

void TestCliLog::recostRefusesCostsBeyondAnAmount_data() {
    QTest::addColumn<QByteArray>("telecom");
    QTest::addColumn<QByteArray>("service");
    // Thirty minutes at this price come to 240000000000000000 for the call alone. In the next case
    // the two charges are 30000000000000000 each and 60000000000000000 together.
    QTest::newRow("telecom charge") << QByteArray("8000000000000000") << QByteArray("000.0000");
    // Each charge fits, their total does not.
    QTest::newRow("total") << QByteArray("1000000000000000") << QByteArray("1000000000000000");
}

// A tariff file written by hand may price a session beyond what an amount holds: the recost
// ends at that record with a message, and the log keeps figures that can be read back.
void TestCliLog::recostRefusesCostsBeyondAnAmount() {
    QFETCH(QByteArray, telecom);
    QFETCH(QByteArray, service);
    TempHome home;
    // The 0 before 001:00 turns the free hour off. With it on, a session of 30 minutes would have
    // no service charge, and the case of the total would not arise.
    home.Write(u"brevolnt.sdf"_s, "Net\t" + telecom + "\t" + service +
                                      "\t0\t0\tX\tNET\t 0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t"
                                      "001:00\t0\t0\t000.00\t000.00\t0\t15\t   .    \r\n");
    home.Write(u"brevolnt.bvl"_s, Costed);
    const CliResult result = RunCli(home, {u"recost"_s});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err,
             u"brevolnt-cli: The costs of a session of 00:30:00 under the tariff of NET are beyond "
             u"the largest amount: its price cannot be right\n"_s);
    // The very first record cannot be priced, and nothing may have been written by then. The run
    // of totals shows that the log still reads.
    QCOMPARE(home.Read(u"brevolnt.bvl"_s), Costed);
    QCOMPARE(RunCli(home, {u"totals"_s}).status, 0);
}

// A Ctrl-Z inside the log ends its text there; the records after it are not lost by a recost
// that saves what was read.
void TestCliLog::logReadShortIsNeverWrittenOver() {
    // The Ctrl-Z stands where row 1 begins, so the part before it is a whole record and would pass
    // for a complete, shorter log if the bytes after it went unnoticed.
    const QByteArray damaged =
        Costed.left(Costed.indexOf("02/20")) + "\x1a" + Costed.mid(Costed.indexOf("02/20"));
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    const QString log = home.Write(u"brevolnt.bvl"_s, damaged);
    const CliResult result = RunCli(home, {u"recost"_s});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, u"brevolnt-cli: Cannot open file "_s + log +
                             u": a NUL or Ctrl-Z ends its text, and the %1 bytes after it were not "
                             u"read. The file is not written over until it is repaired.\n"_s.arg(
                                 damaged.size() - damaged.indexOf('\x1a') - 1));
    QCOMPARE(home.Read(u"brevolnt.bvl"_s), damaged);
}

void TestCliLog::blankLinesAreReadAsTheWindowReadsThem_data() {
    QTest::addColumn<QStringList>("arguments");
    for (const char* command : {"totals", "report", "export", "copy", "months"}) {
        QTest::newRow(command) << QStringList{QString::fromLatin1(command)};
    }
    // The range must pick the same records from both logs, so a blank line may not count as a row.
    QTest::newRow("totals of rows") << QStringList{u"totals"_s, u"--rows"_s, u"1-2"_s};
    QTest::newRow("recost") << QStringList{u"recost"_s};
}

// A blank line, and the empty line between the CR and the CR LF of a line ending in CR CR LF,
// carry no record: the window drops them when it loads a log, and so does every command.
void TestCliLog::blankLinesAreReadAsTheWindowReadsThem() {
    QFETCH(QStringList, arguments);
    QByteArray spaced = Costed;
    // The date after the line end picks out one place for each change: the log gets a CR CR LF
    // after row 0, a blank line after row 1 and another at its end.
    spaced.replace("NET\r\n02/20", "NET\r\r\n02/20");
    spaced.replace("NET\r\n03/10", "NET\r\n\r\n03/10");
    spaced.append("\r\n");
    TempHome clean;
    clean.Write(u"brevolnt.sdf"_s, Services);
    clean.Write(u"brevolnt.bvl"_s, Costed);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, spaced);
    // The expected output comes from a second home whose log has no blank lines. The status check
    // on that run is needed, since two equal failures would otherwise pass as agreement.
    const CliResult expected = RunCli(clean, arguments);
    const CliResult result = RunCli(home, arguments);
    QCOMPARE(expected.status, 0);
    QCOMPARE(result.err, expected.err);
    QCOMPARE(WithoutProductionMoment(result.out), WithoutProductionMoment(expected.out));
    QCOMPARE(result.status, 0);
    // A recost writes the log anew from its records, so the blank lines are gone afterwards and
    // the bytes are those of Costed.
    if (arguments.first() == u"recost"_s) {
        QCOMPARE(home.Read(u"brevolnt.bvl"_s), Costed);
    }
}

void TestCliLog::exportToFile() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Costed);
    const CliResult result =
        RunCli(home, {u"export"_s, u"-o"_s, home.Path(u"june.csv"_s), u"--rows"_s, u"0"_s});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QString());
    QVERIFY(home.Read(u"june.csv"_s).startsWith("\"02/14/24\",\"10:00\""));
    // One CR LF ends the record and two more follow it in the file, whereas the export to standard
    // output in commands_data() has just one for a record.
    QCOMPARE(home.Read(u"june.csv"_s).count("\r\n"), 3);
}

// The batch front end tells a failed export as the window does: the file and the reason.
void TestCliLog::exportToMissingFolderShowsTheReason() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Costed);
    const QString path = home.Path(u"no such folder/june.csv"_s);
    const CliResult result = RunCli(home, {u"export"_s, u"-o"_s, path});
    QCOMPARE(result.status, 1);
    const QString start = u"brevolnt-cli: "_s + path + u": "_s;
    QVERIFY2(result.err.startsWith(start), qPrintable(result.err));
    // The wording of the reason is left open, so the test asks just that some text follows the
    // path. Trimming keeps a bare line end from counting as a reason.
    QVERIFY(result.err.trimmed().size() > start.size());
}

void TestCliLog::reportLines() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Costed);
    const CliResult result = RunCli(home, {u"report"_s, u"--rows"_s, u"0,2"_s});
    QCOMPARE(result.status, 0);
    QStringList lines = result.out.split(u'\n');
    // The heading holds the moment of the run, so its beginning is checked and the line is taken
    // off before the rest is compared in full.
    QVERIFY(lines.takeFirst().startsWith(u"Brevolant Usage Report\t\tProduced "_s));
    // The totals are those of rows 0 and 2, 60 minutes and 12.00. The empty string at the end is
    // what split() gives after the last line break.
    QCOMPARE(lines,
             (QStringList{u" "_s, u"[Selected Entries Only!]"_s, u" "_s,
                          u"Date\t\tTime\tDuration\tCall\tSvce\tTotal\tService Name"_s, u" "_s,
                          u"02/14/24\t10:00\t00:30:00\t03.00\t00.00\t03.00\tNet\t"_s,
                          u"03/10/24\t10:00\t00:30:00\t03.00\t06.00\t09.00\tNet\tsaid \"hi\""_s,
                          u" "_s, u"Totals\t\t\t01:00:00\t06.00\t06.00\t12.00\t"_s, QString()}));
}

void TestCliLog::reportToPdf() {
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Costed);
    const CliResult result = RunCli(home, {u"report"_s, u"--pdf"_s, home.Path(u"report.pdf"_s)});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QString());
    const QByteArray pdf = home.Read(u"report.pdf"_s);
    QVERIFY(pdf.startsWith("%PDF"));
    // The document title, as PDF writes a text: UTF-16 after a byte order mark.
    QByteArray title("\xfe\xff");
    // The title is ASCII, so the high byte of its characters is 0. That byte is appended as a
    // char, because a zero in a C string would end the string.
    for (const char c : QByteArray("Brevolant Report")) {
        title += '\0';
        title += c;
    }
    QVERIFY(pdf.contains(QByteArray("/Title (" + title + ')')));
}

QTEST_GUILESS_MAIN(TestCliLog)
#include "test_cli_log.moc"

/*
 * Holds the totals and export commands, which read the log as a stream, to the results of the same
 * log loaded whole into a RecordList. The expected text is computed while the test runs, by
 * LoadedTotals or ExportCsvText, so the tables hold logs and arguments but no results. Each test
 * writes the log into a TempHome, works out the expected text from that file and then runs the
 * command on it. The logs vary what a line reader can get wrong: line ends, marks at the start and
 * end, overlong lines and the point where a bad record stops the work.
 */
#include "CliRun.h"
#include "TempHome.h"
#include "log/ExportText.h"
#include "log/Totals.h"
#include "log/ZoomSelection.h"
#include "records/Errors.h"
#include "records/LogFileLines.h"
#include "records/RecordList.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Services =
    "Net\t000.1000\t000.6000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t001:00\t0\t0\t000.00\t000.00\t0\t15\t   .    \r\n";

// The time and the id NET are the same in every record, even under another name. The total field
// stays 00.00 and so does not match the two amounts before it. No line end is added; Joined does
// that.
QByteArray Record(const char* date, const char* duration, const char* telecom, const char* service,
                  const QByteArray& name = "Net") {
    return QByteArray(date) + "\t10:00\t" + name + '\t' + duration + '\t' + telecom + '\t' +
           service + "\t00.00\t\tNET";
}

const QByteArray First = Record("02/14/24", "00:30:00", "03.00", "00.00");
const QByteArray Second = Record("02/20/24", "00:40:00", "04.10", "01.25");
const QByteArray Third = Record("03/10/24", "01:30:05", "12.35", "06.00", "Other");
// The x in the minutes spoils the duration alone; BadMoment below has it in the day instead.
const QByteArray BadDuration = Record("02/25/24", "00:4x:00", "01.00", "00.00");
const QByteArray BadMoment = Record("02/3x/24", "00:10:00", "01.00", "00.00");
// With a duration of zero this record weighs on the telecom sum alone.
const QByteArray Beyond = Record("02/26/24", "00:00:00", "46116860183800000", "00.00");

// The end follows the last record too, so the tables chop two bytes to get a log without a final
// line end. An empty record gives an empty line.
QByteArray Joined(const QList<QByteArray>& records, const QByteArray& end) {
    QByteArray text;
    for (const QByteArray& record : records) {
        text += record + end;
    }
    return text;
}

// The totals command's output when it sums as UpdateTotals sums the log loaded whole, as the
// window loads it.
QString LoadedTotals(const QString& path,
                     const std::function<QList<int>(const RecordList&)>& rows) {
    RecordList lines;
    try {
        LoadLogFileLines(lines, path);
        // The rows are chosen over the whole log before UpdateTotals starts, so an error in
        // choosing them comes ahead of one in summing.
        const TotalsTexts totals = UpdateTotals(lines, rows(lines));
        return totals.Label() + u'\t' + totals.Duration() + u'\t' + totals.TelecomTotal() + u'\t' +
               totals.ServiceTotal() + u'\t' + totals.GrandTotal() + u'\n';
    } catch (const BrevolantError& error) {
        // Takes the form of the command's own error line, so the caller compares one string
        // whether the totals succeed or fail.
        return u"brevolnt-cli: "_s + error.Message() + u'\n';
    }
}

// zoom is the argument list itself: --zoom, name, --between, date and perhaps --and, date.
// value(5) gives an empty string when the last pair is absent, where at(5) would be out of range.
QList<int> ZoomRows(const RecordList& lines, const QStringList& zoom) {
    const std::optional<QList<bool>> marks =
        ZoomSelection(lines, zoom.at(1), zoom.at(3), zoom.value(5));
    QList<int> rows;
    // Without marks the loop ends at once and the list stays empty, the same as with no selection.
    for (qsizetype row = 0; marks && row < marks->size(); ++row) {
        if (marks->at(row)) {
            rows << static_cast<int>(row);
        }
    }
    return rows;
}

} // namespace

// The two pairs of slots are independent: totals are compared with and without a selection, the
// export without one.
class TestCliStreamed : public QObject {
    Q_OBJECT

private slots:
    void streamedTotalsAreTheLoadedTotals_data();
    void streamedTotalsAreTheLoadedTotals();
    void streamedExportIsTheLoadedExport_data();
    void streamedExportIsTheLoadedExport();
};

void TestCliStreamed::streamedTotalsAreTheLoadedTotals_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("selection");
    const QByteArray three = Joined({First, Second, Third}, "\r\n");
    QTest::newRow("crlf") << three << QStringList();
    QTest::newRow("lf") << Joined({First, Second, Third}, "\n") << QStringList();
    QTest::newRow("lone cr") << Joined({First, Second, Third}, "\r") << QStringList();
    QTest::newRow("last line without a line end") << three.chopped(2) << QStringList();
    QTest::newRow("leading mark") << "\xef\xbb\xbf" + three << QStringList();
    // A command that read past the mark would come to an unreadable duration.
    QTest::newRow("ctrl-z ends the log") << three + "\x1a" + BadDuration << QStringList();
    QTest::newRow("empty log") << QByteArray() << QStringList();
    QTest::newRow("empty line in the middle")
        << Joined({First, QByteArray(), Second}, "\r\n") << QStringList();
    QTest::newRow("empty line at the end") << three + "\r\n" << QStringList();
    QTest::newRow("bad line in the middle")
        << Joined({First, BadDuration, Second, Beyond}, "\r\n") << QStringList();
    QTest::newRow("sum beyond a total") << Joined({Beyond, First, Beyond}, "\r\n") << QStringList();
    // Cut to a record line's length, the name leaves the amounts half written.
    QTest::newRow("long line cut into its amounts")
        << Joined({First, Record("02/15/24", "00:01:00", "123.45", "00.50", QByteArray(222, 'N'))},
                  "\r\n")
        << QStringList();
    QTest::newRow("rows around a bad line") << Joined({First, BadDuration, Second, Third}, "\r\n")
                                            << QStringList{u"--rows"_s, u"0,2-3"_s};
    // The loaded side gets the rows as written, 3, 1, 2, and so is given Beyond before the bad
    // duration, while a reader of the file meets them the other way round.
    QTest::newRow("rows with a bad line") << Joined({First, BadDuration, Second, Beyond}, "\r\n")
                                          << QStringList{u"--rows"_s, u"3,1-2"_s};
    // The item 1,1 names the same row twice, which is still one row, so the whole log counts, the
    // bad third record included.
    QTest::newRow("one row counts all")
        << Joined({First, Second, BadDuration}, "\r\n") << QStringList{u"--rows"_s, u"1,1"_s};
    // The last two records are the ones inside: First is a day too early, BadDuration a day too
    // late and Third has another name. The last has an empty service amount.
    QTest::newRow("zoom") << Joined({First, BadDuration, Third, Second,
                                     Record("02/22/24", "00:05:00", "00.50", "")},
                                    "\r\n")
                          << QStringList{u"--zoom"_s,   u"Net"_s,   u"--between"_s,
                                         u"02/15/24"_s, u"--and"_s, u"02/24/24"_s};
    // Third alone has this name, so one row is marked and Beyond is summed as well.
    QTest::newRow("zoom of one counts all")
        << Joined({First, Second, Third, Beyond}, "\r\n")
        << QStringList{u"--zoom"_s, u"Other"_s, u"--between"_s, u"02/15/24"_s};
    // The loaded side goes through the moments of the whole log before it sums any duration. A
    // reader of single lines meets the bad duration first and must still end with the same result.
    QTest::newRow("zoom with a moment that does not read after a bad line")
        << Joined({First, BadDuration, Second, BadMoment}, "\r\n")
        << QStringList{u"--zoom"_s, u"Net"_s, u"--between"_s, u"02/15/24"_s};
    QTest::newRow("zoom with a bad line outside it")
        << Joined({Record("02/25/24", "00:4x:00", "01.00", "00.00", "Else"), First, Second, Third},
                  "\r\n")
        << QStringList{u"--zoom"_s, u"N"_s, u"--between"_s, u"02/10/24"_s};
}

// The totals command reads the log a line at a time, never loading it, and gives what the
// totals of the log loaded whole give: the same sections, or the same error of the same record.
void TestCliStreamed::streamedTotalsAreTheLoadedTotals() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, selection);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    const QString path = home.Write(u"brevolnt.bvl"_s, log);
    // With no selection value(1) is an empty string, which SkipEmptyParts drops, so the list of
    // rows stays empty.
    const QString expected = LoadedTotals(path, [&selection](const RecordList& lines) {
        QList<int> rows;
        if (selection.value(0) == u"--zoom") {
            return ZoomRows(lines, selection);
        }
        for (const QString& item : selection.value(1).split(u',', Qt::SkipEmptyParts)) {
            const QStringList range = item.split(u'-');
            // An item without a dash splits into one part, which is both first and last: 0 gives
            // row 0, 2-3 gives rows 2 and 3.
            for (int row = range.first().toInt(); row <= range.last().toInt(); ++row) {
                rows << row;
            }
        }
        return rows;
    });
    const CliResult result = RunCli(home, QStringList{u"totals"_s} + selection);
    // Joining both streams checks them at once: text on the wrong side of a success or an error
    // would show as extra.
    QCOMPARE(result.out + result.err, expected);
    QCOMPARE(result.status, expected.startsWith(u"Totals ") ? 0 : 1);
}

void TestCliStreamed::streamedExportIsTheLoadedExport_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("toFile");
    const QByteArray three = Joined({First, Second, Third}, "\r\n");
    // Quotes stand in the name and in an amount, and two more fields follow the id. The record
    // ends its own line so that others can be joined on.
    const QByteArray quoted =
        Record("02/21/24", "00:01:00", "\"1\"", "00.00", "Net \"x\"") + "\t\"more\"\tfields\r\n";
    // The same letter is two bytes in UTF-8 and one in windows-1252, so a single encoding assumed
    // for the whole log would get one of the records wrong.
    const QByteArray encodings = Record("02/22/24", "00:01:00", "00.10", "00.00", "caf\xc3\xa9") +
                                 "\r\n" +
                                 Record("02/23/24", "00:01:00", "00.10", "00.00", "caf\xe9");
    const std::pair<const char*, QByteArray> logs[] = {
        {"crlf", three},
        {"lf", Joined({First, Second, Third}, "\n")},
        {"lone cr", Joined({First, Second, Third}, "\r")},
        {"last line without a line end", three.chopped(2)},
        {"leading mark", "\xef\xbb\xbf" + three},
        {"ctrl-z ends the log", three + "\x1a" + BadDuration},
        {"empty log", QByteArray()},
        {"empty lines", Joined({QByteArray(), First, QByteArray(), QByteArray(), Second}, "\r\n")},
        {"quotes and fields past the data", quoted + three},
        {"utf-8 and windows-1252", encodings},
        {"long line cut",
         Joined({First, Record("02/15/24", "00:01:00", "1.00", "0.50", QByteArray(300, 'N'))},
                "\r\n")}};
    for (const auto& [name, log] : logs) {
        QTest::newRow(name) << log << false;
        QTest::newRow(QByteArray(name).append(" to a file").constData()) << log << true;
    }
}

// Without a selection the export writes each record as it is read, never loading the log, and
// writes what the export of the log loaded whole writes.
void TestCliStreamed::streamedExportIsTheLoadedExport() {
    QFETCH(QByteArray, log);
    QFETCH(bool, toFile);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    RecordList lines;
    QString loadError;
    try {
        // home.Write also creates the log the command reads, so this has to come before RunCli,
        // whether or not the load throws.
        LoadLogFileLines(lines, home.Write(u"brevolnt.bvl"_s, log));
    } catch (const FileError& error) {
        loadError = error.Message();
    }
    // An empty list of rows means the whole log. After a failed load this text is not used.
    const QString expected = ExportCsvText(lines, {});
    const QString csv = home.Path(u"out.csv"_s);
    const CliResult result =
        RunCli(home, toFile ? QStringList{u"export"_s, u"-o"_s, csv} : QStringList{u"export"_s});
    // A log read short fails as its load fails, and no file is written.
    if (!loadError.isEmpty()) {
        QCOMPARE(result.err, u"brevolnt-cli: "_s + loadError + u'\n');
        QCOMPARE(result.status, 1);
        QVERIFY(!QFile::exists(csv));
        return;
    }
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    // The file is decoded as UTF-8, so the command has to write it in that encoding.
    QCOMPARE(toFile ? QString::fromUtf8(home.Read(u"out.csv"_s)) : result.out, expected);
}

QTEST_GUILESS_MAIN(TestCliStreamed)
#include "test_cli_streamed.moc"

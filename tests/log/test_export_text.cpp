/*
 * Checks the text that log records become as CSV, as an export file and on the clipboard.
 * Tab-separated lines go into a fresh RecordList through Lines, and the exporters get that list
 * with the selected rows. The table-driven tests compare the result with text spelled out in full,
 * while the file test takes ExportCsvText as its reference and so rests on the CSV cases holding.
 * Both formats carry the first eight fields of a line and leave out the id behind them.
 */
#include "TempHome.h"
#include "log/ExportText.h"
#include "records/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

namespace {

const QString Full =
    QStringLiteral("03/01/24\t10:00\tNet\t00:10:00\t01.00\t00.50\t01.50\tnote\tNET");
const QString Quoted = QStringLiteral(
    "03/02/24\t11:00\tNet, \"Plus\"\t00:20:00\t02.00\t00.00\t02.00\tsaid \"hi\"\tNET");
// Ends after field 6, so the exporters have to supply field 7 as an empty one instead of writing a
// shorter record.
const QString Short = QStringLiteral("03/03/24\t12:00\tNet\t00:30:00\t03.00\t00.00\t03.00");

RecordList Lines(const QStringList& lines) {
    RecordList list;
    for (const QString& line : lines) {
        list.Add(line);
    }
    return list;
}

} // namespace

class TestExportText : public QObject {
    Q_OBJECT

private slots:
    void csv_data();
    void csv();
    void exportFile();
    void clipboard_data();
    void clipboard();
    void clipboardStopsAfterTheLimit_data();
    void clipboardStopsAfterTheLimit();
};

void TestExportText::csv_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("text");
    const QString full = QStringLiteral(
        "\"03/01/24\",\"10:00\",\"Net\",\"00:10:00\",\"01.00\",\"00.50\",\"01.50\",\"note\"\r\n");
    const QString quoted = QStringLiteral(
        "\"03/02/24\",\"11:00\",\"Net, "
        "\"\"Plus\"\"\",\"00:20:00\",\"02.00\",\"00.00\",\"02.00\",\"said \"\"hi\"\"\"\r\n");
    const QString shortLine = QStringLiteral(
        "\"03/03/24\",\"12:00\",\"Net\",\"00:30:00\",\"03.00\",\"00.00\",\"03.00\",\"\"\r\n");
    QTest::newRow("empty log") << QStringList() << QList<int>() << QString();
    QTest::newRow("whole log") << QStringList{Full, Quoted, Short} << QList<int>()
                               << full + quoted + shortLine;
    // One selected row counts like none and takes the whole log; from two rows on, only the
    // selected ones are taken.
    QTest::newRow("one selected row takes all")
        << QStringList{Full, Quoted, Short} << QList<int>{1} << full + quoted + shortLine;
    // Rows picked as 2, 0 still come out as 0, 2, so the order of clicking has no effect.
    QTest::newRow("selection in log order")
        << QStringList{Full, Quoted, Short} << QList<int>{2, 0} << full + shortLine;
    const QString empty = QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    QTest::newRow("empty line") << QStringList{QString()} << QList<int>() << empty;
    QTest::newRow("fields past the data") << QStringList{Full + QStringLiteral("\tx\t\"y\"\t")}
                                          << QList<int>() << full;
    // Every quote inside a field is doubled and the field then gets its own pair: one quote
    // becomes four, two become six. Fields 3 to 6 are empty and field 7 is a lone quote again.
    QTest::newRow("quotes at the edges of fields")
        << QStringList{QStringLiteral("\"\t\"\"\t\"a\"\t\t\t\t\t\"")} << QList<int>()
        << QStringLiteral("\"\"\"\",\"\"\"\"\"\",\"\"\"a\"\"\",\"\",\"\",\"\",\"\",\"\"\"\"\r\n");
}

void TestExportText::csv() {
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, selected);
    QFETCH(QString, text);
    QCOMPARE(ExportCsvText(Lines(lines), selected), text);
}

// The file is written in pieces as the text is made; together they are the whole text, in UTF-8.
void TestExportText::exportFile() {
    TempHome home;
    const QString path = home.Write(QStringLiteral("june.csv"), "old");
    QStringList many;
    for (int i = 0; i < 3000; ++i) {
        many << QString(Full).replace(QStringLiteral("note"),
                                      QStringLiteral("caf\u00e9 ") + QString::number(i));
    }
    const RecordList lines = Lines(many);
    SaveExportFile(path, lines, {});
    QCOMPARE(home.Read(QStringLiteral("june.csv")), ExportCsvText(lines, {}).toUtf8());
    // A line takes at least 71 bytes: 64 for the fixed fields, quotes, commas and line end, and 7
    // for the shortest text with its two-byte letter. 3000 lines give at least 213,000 bytes,
    // above the 196,608 asked for here.
    QVERIFY(home.Read(QStringLiteral("june.csv")).size() > 3 * 65536);
    // Two rows, since one would take the whole log again. The result is far shorter than the file
    // it replaces, so bytes left from the first export would show.
    SaveExportFile(path, lines, {2, 7});
    QCOMPARE(home.Read(QStringLiteral("june.csv")), ExportCsvText(lines, {2, 7}).toUtf8());
    const QString missing = home.Path(QStringLiteral("no/such/folder.csv"));
    try {
        SaveExportFile(missing, lines, {});
        QFAIL("an export went into a missing folder");
    } catch (const FileError& error) {
        // The file and the reason the system gives.
        QVERIFY2(error.Message().startsWith(missing + QStringLiteral(": ")),
                 qPrintable(error.Message()));
        QVERIFY(error.Message().size() > missing.size() + 2);
    }
    // An export named after a pipe is refused and leaves the pipe as it was.
    const QString pipe = home.Path(QStringLiteral("pipe.csv"));
    // A plain open for writing waits on a pipe that has no reader, so an export that just opened
    // the path would hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY_THROWS_EXCEPTION(FileError, SaveExportFile(pipe, lines, {}));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
}

void TestExportText::clipboard_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty log") << QStringList() << QList<int>() << QString();
    // Each of the eight fields is followed by a tab, filled or not, so the short record ends in
    // two: one after field 6 and one after the empty field 7.
    QTest::newRow("every field with its tab")
        << QStringList{Full, Short} << QList<int>()
        << QStringLiteral("03/01/24\t10:00\tNet\t00:10:00\t01.00\t00.50\t01.50\tnote\t\r\n"
                          "03/03/24\t12:00\tNet\t00:30:00\t03.00\t00.00\t03.00\t\t\r\n");
    QTest::newRow("selection")
        << QStringList{Full, Quoted, Short} << QList<int>{1, 2}
        << QStringLiteral(
               "03/02/24\t11:00\tNet, \"Plus\"\t00:20:00\t02.00\t00.00\t02.00\tsaid "
               "\"hi\"\t\r\n03/03/24\t12:00\tNet\t00:30:00\t03.00\t00.00\t03.00\t\t\r\n");
}

void TestExportText::clipboard() {
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, selected);
    QFETCH(QString, text);
    QCOMPARE(ClipboardText(Lines(lines), selected), text);
}

void TestExportText::clipboardStopsAfterTheLimit_data() {
    QTest::addColumn<bool>("everyOther");
    QTest::newRow("whole log") << false;
    QTest::newRow("every other row selected") << true;
}

void TestExportText::clipboardStopsAfterTheLimit() {
    QFETCH(bool, everyOther);
    // Fields 0 to 6, the extra text, their eight tabs and the line end: 202 characters.
    const QString data(198 - Full.section(u'\t', 0, 6).size(), u'x');
    // Fields 0 to 6 take 45 characters with the six tabs between them, which leaves 153 for the
    // extra text. The id is not copied and is not part of the 202.
    const QString line = Full.section(u'\t', 0, 6) + u'\t' + data + QStringLiteral("\tNET");
    RecordList lines;
    QList<int> selected;
    for (int i = 0; i < 700; ++i) {
        lines.Add(line);
        if (!everyOther || i % 2 == 0) {
            selected << i;
        }
    }
    const QString text = ClipboardText(lines, selected);
    const qsizetype recordLength = 202;
    QCOMPARE(ClipboardText(Lines({line}), {}).size(), recordLength);
    // Only whole records are copied, and copying ends with the first one that takes the text past
    // the limit. The division counts the records that fit and the 1 adds the one that goes over,
    // even when the limit is an exact multiple of 202.
    QCOMPARE(text.size(), (ClipboardLimit / recordLength + 1) * recordLength);
    QVERIFY(text.size() > ClipboardLimit);
    QVERIFY(text.endsWith(QStringLiteral("\t\r\n")));
}

QTEST_GUILESS_MAIN(TestExportText)
#include "test_export_text.moc"

/*
 * Checks how lines of text are split into placed pieces on pages of a fixed size, how table rows
 * become tabbed lines, and how a print job ends up as a PDF. The layout tests feed strings to a
 * TextChannelLayout whose made-up font has exact widths and compare the returned runs with literal
 * coordinates. One test sends table lines back through the same layout, so measuring and placing
 * have to agree. The job tests let a callback write to a TextPrinter on a real QPdfWriter or
 * QPrinter and then look at the file or the page count.
 */
#include "platform/TextChannelLayout.h"
#include "platform/TextPrinter.h"
#include "platform/TextTable.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A font in which "i" is one unit wide, "W" wider than any page here and every other
// character ten units, twelve units high: tab stops every 80 units.
TextChannelLayout::Font TestFont() {
    // One-unit letters let a text end at any chosen unit: seven ten-unit letters and nine "i" make
    // 79, one short of a tab stop.
    return {[](QStringView text) {
                int width = 0;
                for (QChar c : text) {
                    width += c == u'i' ? 1 : c == u'W' ? 300 : 10;
                }
                return width;
            },
            12, 10};
}

QStringList Placed(const QList<TextRun>& runs) {
    QStringList placed;
    for (const TextRun& run : runs) {
        placed.append(u"%1 %2 %3 %4"_s.arg(run.page).arg(run.x).arg(run.y).arg(run.text));
    }
    return placed;
}

// A PDF text string may open with the mark FE FF and then hold UTF-16, high byte first, so "B"
// becomes 00 42. Brackets and backslashes are not escaped here, so a title must contain none.
QByteArray Utf16Title(const QString& title) {
    QByteArray bytes("(\xfe\xff");
    for (QChar c : title) {
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    return bytes.append(')');
}

qsizetype PdfPageCount(const QByteArray& pdf) {
    // The lookahead keeps /Pages, the node of the page tree, out of the count. Latin-1 turns each
    // byte into one character, so binary streams do not disturb the search.
    static const QRegularExpression page(u"/Type\\s*/Page(?!s)"_s);
    return QString::fromLatin1(pdf).count(page);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTextPrinter : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void tableColumnsLineUp_data();
    void tableColumnsLineUp();
    void wideCellMovesTheColumnInEveryRow();

    void pdfJobSpreadsOverPages();
    void printerJobCarriesTitle();
    void unopenableDeviceFails();
    void failingWriterEndsTheJob();
};

// Lines with text step down by 14 units and empty ones by 12. Text lines thus start at 0, 14 and
// 28; a line at 42 would end at 54, below the 50-unit page.
void TestTextPrinter::layout_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("placed"); // "page x y text" of each piece
    QTest::addColumn<int>("pages");

    // The "i" makes the first twenty letters 19 x 10 + 1 = 191 units wide. One more letter would
    // reach 201, so it wraps on a page of 200.
    const QString alphabet = u"abcdefghijklmnopqrstuvwxy"_s;
    const QString twenty = alphabet.first(20);
    // Pages 200 units wide and 50 high: three lines of text fit, a fourth goes over.
    QTest::newRow("tab after text")
        << QStringList{u"a\tb"_s} << QStringList{u"0 0 0 a"_s, u"0 80 0 b"_s} << 1;
    QTest::newRow("tab at line start") << QStringList{u"\tb"_s} << QStringList{u"0 80 0 b"_s} << 1;
    // 70 + 8 = 78 units leave a gap of two before the stop at 80, which is enough. With 79 the gap
    // is one, and the next row expects the stop at 160.
    QTest::newRow("78 units to first stop")
        << QStringList{u"abcdefgiiiiiiii\tb"_s}
        << QStringList{u"0 0 0 abcdefgiiiiiiii"_s, u"0 80 0 b"_s} << 1;
    QTest::newRow("79 units past first stop")
        << QStringList{u"abcdefgiiiiiiiii\tb"_s}
        << QStringList{u"0 0 0 abcdefgiiiiiiiii"_s, u"0 160 0 b"_s} << 1;
    QTest::newRow("80 units past first stop")
        << QStringList{u"abcdefgh\tb"_s} << QStringList{u"0 0 0 abcdefgh"_s, u"0 160 0 b"_s} << 1;
    QTest::newRow("two tabs") << QStringList{u"a\t\tb"_s}
                              << QStringList{u"0 0 0 a"_s, u"0 160 0 b"_s} << 1;
    // The stops are 80, 160 and 240. The last lies beyond 200, so the text after it starts a new
    // line at the left edge.
    QTest::newRow("tab past right edge")
        << QStringList{u"a\t\t\tb"_s} << QStringList{u"0 0 0 a"_s, u"0 0 14 b"_s} << 1;
    // No text stands before the tabs, so the line left behind takes 12 units, not 14.
    QTest::newRow("tab past right edge of textless line")
        << QStringList{u"\t\t\tb"_s} << QStringList{u"0 0 12 b"_s} << 1;
    QTest::newRow("line filling the width")
        << QStringList{twenty} << QStringList{u"0 0 0 "_s + twenty} << 1;
    QTest::newRow("long line wraps")
        << QStringList{alphabet} << QStringList{u"0 0 0 "_s + twenty, u"0 0 14 uvwxy"_s} << 1;
    // From 80 the piece "defghijklmno" takes 111 units and ends at 191; "p" would end at 201.
    QTest::newRow("wrap after tab")
        << QStringList{u"abc\tdefghijklmnop"_s}
        << QStringList{u"0 0 0 abc"_s, u"0 80 0 defghijklmno"_s, u"0 0 14 p"_s} << 1;
    QTest::newRow("character wider than the page")
        << QStringList{u"aWb"_s} << QStringList{u"0 0 0 a"_s, u"0 0 14 W"_s, u"0 0 28 b"_s} << 1;
    QTest::newRow("empty lines advance by font height")
        << QStringList{QString(), QString(), u"a"_s} << QStringList{u"0 0 24 a"_s} << 1;
    // A space counts as text: it yields a run and its line takes 14 units.
    QTest::newRow("blank line holds text")
        << QStringList{u" "_s, u"a"_s} << QStringList{u"0 0 0  "_s, u"0 0 14 a"_s} << 1;
    QTest::newRow("three lines fill a page")
        << QStringList{u"a"_s, u"b"_s, u"c"_s}
        << QStringList{u"0 0 0 a"_s, u"0 0 14 b"_s, u"0 0 28 c"_s} << 1;
    QTest::newRow("fourth line on next page")
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
        << QStringList{u"0 0 0 a"_s, u"0 0 14 b"_s, u"0 0 28 c"_s, u"1 0 0 d"_s} << 2;
    QTest::newRow("wrap across page end")
        << QStringList{u"a"_s, u"b"_s, alphabet}
        << QStringList{u"0 0 0 a"_s, u"0 0 14 b"_s, u"0 0 28 "_s + twenty, u"1 0 0 uvwxy"_s} << 2;
    // The empty line yields no run, yet it needs 42 + 12 = 54 units and so raises the page count
    // to 2.
    QTest::newRow("empty line opens page")
        << QStringList{u"a"_s, u"b"_s, u"c"_s, QString()}
        << QStringList{u"0 0 0 a"_s, u"0 0 14 b"_s, u"0 0 28 c"_s} << 2;
}

void TestTextPrinter::layout() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, placed);
    QFETCH(int, pages);

    TextChannelLayout layout(TestFont(), 200, 50);
    QList<TextRun> runs;
    for (const QString& line : lines) {
        runs.append(layout.WriteLine(line));
    }
    QCOMPARE(Placed(runs), placed);
    QCOMPARE(layout.PageCount(), pages);
}

void TestTextPrinter::tableColumnsLineUp_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("minimumStops");
    QTest::addColumn<QStringList>("lines");
    // Tab stops every 80 units; a digit is ten units wide.
    QTest::newRow("cells within the minimum widths")
        << QList<QStringList>{{u"Date"_s, u"Time"_s}, {u"02/14/24"_s, u"10:00"_s}}
        << QList<int>{2, 1} << QStringList{u"Date\t\tTime"_s, u"02/14/24\t10:00"_s};
    QTest::newRow("wide cell widens its column in every row")
        << QList<QStringList>{{u"Call"_s, u"Svce"_s},
                              {u"12345.67"_s, u"00.00"_s},
                              {u"03.00"_s, u"01.00"_s}}
        << QList<int>{1, 1}
        << QStringList{u"Call\t\tSvce"_s, u"12345.67\t00.00"_s, u"03.00\t\t01.00"_s};
    // Table cells follow the same gap rule as placed text: 79 units need the stop at 160, so "a"
    // gets two tabs to reach it.
    QTest::newRow("cell one unit short of a stop needs the next")
        << QList<QStringList>{{u"abcdefgiiiiiiiii"_s, u"b"_s}, {u"a"_s, u"b"_s}} << QList<int>{1, 1}
        << QStringList{u"abcdefgiiiiiiiii\tb"_s, u"a\t\tb"_s};
    // "Totals" takes two tabs to 160 and the empty cell one more to 240, where the third column
    // starts in both rows.
    QTest::newRow("empty column keeps its minimum")
        << QList<QStringList>{{u"Totals"_s, QString(), u"01:40:00"_s},
                              {u"03/01/24"_s, u"10:00"_s, u"00:10:00"_s}}
        << QList<int>{2, 1, 1}
        << QStringList{u"Totals\t\t\t01:40:00"_s, u"03/01/24\t10:00\t00:10:00"_s};
    QTest::newRow("columns without a minimum take one stop")
        << QList<QStringList>{{u"a"_s, u"b"_s, u"c"_s}} << QList<int>{}
        << QStringList{u"a\tb\tc"_s};
    QTest::newRow("no tabs after the last text of a row")
        << QList<QStringList>{{u"a"_s, QString(), QString()}, {u" "_s}} << QList<int>{1, 1, 1}
        << QStringList{u"a"_s, u" "_s};
    QTest::newRow("last column as long as it is")
        << QList<QStringList>{{u"a"_s, QString(30, u'x')}} << QList<int>{1}
        << QStringList{u"a\t"_s + QString(30, u'x')};
}

void TestTextPrinter::tableColumnsLineUp() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, minimumStops);
    QFETCH(QStringList, lines);
    const TextChannelLayout layout(TestFont(), 2000, 50);
    QCOMPARE(layout.TableLines(TextTable{rows, minimumStops}), lines);
}

// An amount of five whole digits and a duration of three hour digits are printed whole, and the
// heading, the record and the totals show each column at the same place.
void TestTextPrinter::wideCellMovesTheColumnInEveryRow() {
    const TextTable table{{{u"Duration"_s, u"Call"_s, u"Svce"_s},
                           {u"103:14:55"_s, u"12345.67"_s, u"00.00"_s},
                           {u"103:14:55"_s, u"12345.67"_s, u"00.00"_s}},
                          {1, 1, 1}};
    TextChannelLayout layout(TestFont(), 2000, 500);
    QList<QList<TextRun>> placed;
    for (const QString& line : layout.TableLines(table)) {
        placed.append(layout.WriteLine(line));
    }
    QCOMPARE(placed.size(), table.rows.size());
    for (qsizetype row = 0; row < placed.size(); ++row) {
        QCOMPARE(placed.at(row).size(), 3);
        for (qsizetype column = 0; column < 3; ++column) {
            QCOMPARE(placed.at(row).at(column).text, table.rows.at(row).at(column));
            QCOMPARE(placed.at(row).at(column).x, placed.constFirst().at(column).x);
        }
    }
    // The duration is 90 units wide and passes the stop at 80, so the second column starts at 160.
    // The 80 units of the amount then end at 240, exactly on a stop, which moves the third column
    // to 320.
    QCOMPARE(placed.constFirst().at(1).x, 160);
    QCOMPARE(placed.constFirst().at(2).x, 320);
}

void TestTextPrinter::pdfJobSpreadsOverPages() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.pdf"_s);
    int pages = 0;
    {
        // The inner block destroys the printer and then the writer before the file is read.
        QPdfWriter writer(path);
        TextPrinter printer(writer);
        QVERIFY(printer.Print([](TextPrinter& channel) {
            for (int i = 0; i < 300; ++i) {
                channel.WriteLine(u"%1\t\t12:00\t00:10:00\t00.12"_s.arg(i));
            }
        }));
        pages = printer.PageCount();
    }
    const QByteArray pdf = ReadAll(path);
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    QCOMPARE(PdfPageCount(pdf), pages);
    QVERIFY(pdf.contains(Utf16Title(u"Brevolant Report"_s)));
}

void TestTextPrinter::printerJobCarriesTitle() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"job.pdf"_s);
    // The device outlives the printer, so the file is read while the device still exists and has
    // to be complete without its destructor.
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(path);
    {
        TextPrinter printer(device);
        QVERIFY(printer.Print(
            [](TextPrinter& channel) { channel.WriteLine(u"Brevolant Service Records"_s); }));
        QCOMPARE(printer.PageCount(), 1);
    }
    QCOMPARE(device.docName(), u"Brevolant Report"_s);
    const QByteArray pdf = ReadAll(path);
    QCOMPARE(PdfPageCount(pdf), 1);
    QVERIFY(pdf.contains(Utf16Title(u"Brevolant Report"_s)));
}

void TestTextPrinter::unopenableDeviceFails() {
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(u"missing/report.pdf"_s));
    TextPrinter printer(writer);
    // Must be registered before the call that warns, and the test fails if the warning does not
    // come. The target folder does not exist, so painting cannot begin: the callback is not run
    // and the page count stays 0.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    bool written = false;
    QVERIFY(!printer.Print([&written](TextPrinter&) { written = true; }));
    QVERIFY(!written);
    QCOMPARE(printer.PageCount(), 0);
}

void TestTextPrinter::failingWriterEndsTheJob() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cut.pdf"_s);
    QPdfWriter writer(path);
    TextPrinter printer(writer);
    // The exception passes out of Print to the caller, while the line written before it still
    // makes a page.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)printer.Print([](TextPrinter& channel) {
        channel.WriteLine(u"first line"_s);
        throw std::runtime_error("unreadable record");
    }));
    // The job is complete before the printer goes out of scope.
    QVERIFY(ReadAll(path).contains("%%EOF"));
    QCOMPARE(printer.PageCount(), 1);
}

// Creates the GUI application object that fonts and printing need. The moc output is included
// below because the Q_OBJECT class is declared in this source.
QTEST_MAIN(TestTextPrinter)
#include "test_textprinter.moc"

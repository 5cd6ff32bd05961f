#include "platform/TextChannelLayout.h"
#include "platform/TextPrinter.h"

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

QByteArray Utf16Title(const QString& title) {
    QByteArray bytes("(\xfe\xff");
    for (QChar c : title) {
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    return bytes.append(')');
}

qsizetype PdfPageCount(const QByteArray& pdf) {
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

    void pdfJobSpreadsOverPages();
    void printerJobCarriesTitle();
    void unopenableDeviceFails();
    void failingWriterEndsTheJob();
};

void TestTextPrinter::layout_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("placed"); // "page x y text" of each piece
    QTest::addColumn<int>("pages");

    const QString alphabet = u"abcdefghijklmnopqrstuvwxy"_s;
    const QString twenty = alphabet.first(20);
    // Pages 200 units wide and 50 high: three lines of text fit, a fourth goes over.
    QTest::newRow("tab after text")
        << QStringList{u"a\tb"_s} << QStringList{u"0 0 0 a"_s, u"0 80 0 b"_s} << 1;
    QTest::newRow("tab at line start") << QStringList{u"\tb"_s} << QStringList{u"0 80 0 b"_s} << 1;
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
    QTest::newRow("tab past right edge")
        << QStringList{u"a\t\t\tb"_s} << QStringList{u"0 0 0 a"_s, u"0 0 14 b"_s} << 1;
    QTest::newRow("tab past right edge of textless line")
        << QStringList{u"\t\t\tb"_s} << QStringList{u"0 0 12 b"_s} << 1;
    QTest::newRow("line filling the width")
        << QStringList{twenty} << QStringList{u"0 0 0 "_s + twenty} << 1;
    QTest::newRow("long line wraps")
        << QStringList{alphabet} << QStringList{u"0 0 0 "_s + twenty, u"0 0 14 uvwxy"_s} << 1;
    QTest::newRow("wrap after tab")
        << QStringList{u"abc\tdefghijklmnop"_s}
        << QStringList{u"0 0 0 abc"_s, u"0 80 0 defghijklmno"_s, u"0 0 14 p"_s} << 1;
    QTest::newRow("character wider than the page")
        << QStringList{u"aWb"_s} << QStringList{u"0 0 0 a"_s, u"0 0 14 W"_s, u"0 0 28 b"_s} << 1;
    QTest::newRow("empty lines advance by font height")
        << QStringList{QString(), QString(), u"a"_s} << QStringList{u"0 0 24 a"_s} << 1;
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

void TestTextPrinter::pdfJobSpreadsOverPages() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.pdf"_s);
    int pages = 0;
    {
        QPdfWriter writer(path);
        TextPrinter printer(writer);
        QVERIFY(printer.Print([](const LineWriter& write) {
            for (int i = 0; i < 300; ++i) {
                write(u"%1\t\t12:00\t00:10:00\t00.12"_s.arg(i));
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
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(path);
    {
        TextPrinter printer(device);
        QVERIFY(
            printer.Print([](const LineWriter& write) { write(u"Brevolant Service Records"_s); }));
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
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    bool written = false;
    QVERIFY(!printer.Print([&written](const LineWriter&) { written = true; }));
    QVERIFY(!written);
    QCOMPARE(printer.PageCount(), 0);
}

void TestTextPrinter::failingWriterEndsTheJob() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cut.pdf"_s);
    QPdfWriter writer(path);
    TextPrinter printer(writer);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)printer.Print([](const LineWriter& write) {
        write(u"first line"_s);
        throw std::runtime_error("unreadable record");
    }));
    // The job is complete before the printer goes out of scope.
    QVERIFY(ReadAll(path).contains("%%EOF"));
    QCOMPARE(printer.PageCount(), 1);
}

QTEST_MAIN(TestTextPrinter)
#include "test_textprinter.moc"

/*
 * Checks record lists and the files behind them: splitting lines into tab fields, changing sorted
 * and unsorted lists, decoding and cutting file text, and saving it. The rows of reading_data
 * serve three tests, so a whole text, the same text in pieces and a file read line by line must
 * give the same lines. List contents are mostly compared with a plain QStringList, and files that
 * a test writes live in its own TempHome. Failed loads are checked to leave the list as it was.
 */
#include "RecordLines.h"
#include "TempHome.h"
#include "TooLargeForMemory.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFile.h"
#include "records/RecordList.h"
#include "records/TabField.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void tabField_data();
    void tabField();
    void firstField_data();
    void firstField();

    void asField_data();
    void asField();
    void logRecordLine_data();
    void logRecordLine();
    void sortedAdd();
    void unsortedAddKeepsDuplicates();
    void indexErrors();
    void revisionRisesOnEveryChange();
    void listHoldsWhatAPlainListWould_data();
    void listHoldsWhatAPlainListWould();
    void changeFromAViewOfTheList();

    void reading_data();
    void reading();
    // Qt Test looks for the rows of a test under its name with _data added, so sharing rows takes
    // a forwarding slot.
    void readingInPieces_data() { reading_data(); }
    void readingInPieces();
    void readingLineByLine_data() { reading_data(); }
    void readingLineByLine();
    void linesAreHandedOnAsTheyEnd();
    void fileReadShortIsNotLoaded_data();
    void fileReadShortIsNotLoaded();
    void fixtureFiles_data();
    void fixtureFiles();
    void longLinesAreCut();
    void missingFileCannotBeOpened();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void fileTooLargeForMemory();

    void saveWritesCrLf();
    void failedSaveKeepsOldFile();
    void saveKeepsGroupAndMode_data();
    void saveKeepsGroupAndMode();
    void saveWritesThroughTheUsersLink();
    void sortedLoadDropsCaseDuplicates();
};

void TestRecords::tabField_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");
    QTest::newRow("a-b field 1") << QStringLiteral("a\tb") << 1 << QStringLiteral("b");
    QTest::newRow("a-b field 2") << QStringLiteral("a\tb") << 2 << QString();
    // A number past the last field gives an empty text and not an error.
    QTest::newRow("a-b field 7") << QStringLiteral("a\tb") << 7 << QString();
    // Two tabs in a row enclose an empty field and are not merged, so c is field 2 and not field
    // 1.
    QTest::newRow("a--c field 1") << QStringLiteral("a\t\tc") << 1 << QString();
    QTest::newRow("a--c field 2") << QStringLiteral("a\t\tc") << 2 << QStringLiteral("c");
    // A line without a tab is a single field with number 0.
    QTest::newRow("no tab field 0") << QStringLiteral("abc") << 0 << QStringLiteral("abc");
    QTest::newRow("trailing empty") << QStringLiteral("a\tb\t") << 2 << QString();
    QTest::newRow("empty line") << QString() << 0 << QString();
    QTest::newRow("negative") << QStringLiteral("a\tb") << -1 << QString();
}

void TestRecords::tabField() {
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(QString, field);
    QCOMPARE(TabField(line, n), field);
}

void TestRecords::firstField_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    // Here FirstField differs from TabField with 0: without a tab it gives an empty text, not the
    // whole line.
    QTest::newRow("no tab") << QStringLiteral("abc") << QString();
    QTest::newRow("name tab x") << QStringLiteral("name\tx") << QStringLiteral("name");
    QTest::newRow("leading tab") << QStringLiteral("\tx") << QString();
}

void TestRecords::firstField() {
    QFETCH(QString, line);
    QFETCH(QString, field);
    QCOMPARE(FirstField(line), field);
}

void TestRecords::asField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // Every replaced character becomes one space, so the text keeps its length and CR LF turns
    // into two spaces.
    QTest::newRow("tab and line breaks")
        << QStringLiteral("a\tb\r\nc\nd") << QStringLiteral("a b  c d");
    QTest::newRow("plain text") << QStringLiteral("plain text") << QStringLiteral("plain text");
    // The length 3 is given because the text would otherwise end at the NUL.
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << QStringLiteral("a b");
    // Ctrl-Z ends the text when a record file is read, so a field that kept it would cut off the
    // lines after it.
    QTest::newRow("ctrl-z") << QStringLiteral("a\x1a") << QStringLiteral("a ");
    // Only the control characters 0x1b and 0x1f are replaced; the [1m between them is plain text
    // and stays.
    QTest::newRow("escape and unit separator")
        << QStringLiteral("\x1b[1m\x1f") << QStringLiteral(" [1m ");
    // 0x7f lies above the space and is kept. The space after it in the literal also ends the hex
    // escape, which would otherwise take c, a and f as further digits.
    QTest::newRow("delete and letters stay")
        << QStringLiteral("\x7f caf\u00e9 \u20ac") << QStringLiteral("\x7f caf\u00e9 \u20ac");
}

void TestRecords::asField() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(AsField(text), field);
}

void TestRecords::logRecordLine_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("line");
    // The cost text brings two tabs of its own, so seven members make a line of nine fields.
    QTest::newRow("with data") << QStringLiteral("work")
                               << QStringLiteral(
                                      "12/24/26\t10:15\tNet\t00:01:00\t00.60\t00.10\t00.70"
                                      "\twork\tNET");
    // Empty data still gets its tab, which keeps NET in the same field as in the row above.
    QTest::newRow("without data") << QString()
                                  << QStringLiteral("12/24/26\t10:15\tNet\t00:01:00\t00.60\t00.10"
                                                    "\t00.70\t\tNET");
}

// A built line splits into the fields it was built of, the cost text into its three amounts.
void TestRecords::logRecordLine() {
    QFETCH(QString, data);
    QFETCH(QString, line);
    const QString built = LogRecordLine({.date = u"12/24/26",
                                         .time = u"10:15",
                                         .serviceName = u"Net",
                                         .duration = u"00:01:00",
                                         .costs = u"00.60\t00.10\t00.70",
                                         .data = data,
                                         .id = u"NET"});
    QCOMPARE(built, line);
    const LogFieldViews fields = SplitLogFields(built);
    // The built line is split in one go and compared with fields taken singly from the expected
    // line, so both ways of splitting must agree.
    for (int field = 0; field < LogField::Count; ++field) {
        QCOMPARE(fields[field], TabFieldView(line, field));
    }
    QCOMPARE(fields[LogField::ServiceAmount], u"00.10");
    QCOMPARE(fields[LogField::Data], data);
    // A short line, as a hand-edited log may hold, has empty fields after its last.
    const LogFieldViews shortLine = SplitLogFields(u"12/24/26\t10:15");
    QCOMPARE(shortLine[LogField::Time], u"10:15");
    QVERIFY(shortLine[LogField::Id].isEmpty());
}

void TestRecords::sortedAdd() {
    RecordList list(RecordList::Order::Sorted);
    // Add returns the index the line ends up at. Zeta goes to 0, alpha goes before it to 0 as
    // well, and Mid lands between them at 1. By plain character codes the capitals would come
    // before alpha.
    QCOMPARE(list.Add(QStringLiteral("Zeta\t1")), 0);
    QCOMPARE(list.Add(QStringLiteral("alpha\t2")), 0);
    QCOMPARE(list.Add(QStringLiteral("Mid\t3")), 1);
    QCOMPARE(LinesOf(list), QStringList({QStringLiteral("alpha\t2"), QStringLiteral("Mid\t3"),
                                         QStringLiteral("Zeta\t1")}));
    // Equal apart from letter case: the list stays as it was and the index of the twin returns.
    QCOMPARE(list.Add(QStringLiteral("ZETA\t1")), 2);
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Get(2), QStringLiteral("Zeta\t1"));
    // The tab sorts before letters, so a shorter name comes first.
    QCOMPARE(list.Add(QStringLiteral("alp\t9")), 0);
}

void TestRecords::unsortedAddKeepsDuplicates() {
    RecordList list;
    QCOMPARE(list.Add(QStringLiteral("b")), 0);
    QCOMPARE(list.Add(QStringLiteral("a")), 1);
    // Unsorted, a line equal apart from case or wholly equal is appended like any other. With the
    // insert below that makes five lines.
    QCOMPARE(list.Add(QStringLiteral("B")), 2);
    QCOMPARE(list.Add(QStringLiteral("b")), 3);
    list.Insert(0, QStringLiteral("first"));
    QCOMPARE(list.Get(0), QStringLiteral("first"));
    QCOMPARE(list.Count(), 5);
}

void TestRecords::indexErrors() {
    RecordList list;
    list.Add(QStringLiteral("only"));
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list.Get(1));
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list.Get(-1));
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list.Delete(1));
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list.Put(3, QStringLiteral("x")));
    // Insert takes an index equal to Count and appends there, although the same index is an error
    // for Get and Delete above.
    list.Insert(1, QStringLiteral("end"));
    QCOMPARE(list.Get(1), QStringLiteral("end"));
    try {
        // An empty list has no valid index, so even 0 must throw.
        RecordList().Get(0);
        QFAIL("no error");
    } catch (const ListIndexError& error) {
        QCOMPARE(error.Message(), QStringLiteral("List index out of bounds"));
    }
}

void TestRecords::revisionRisesOnEveryChange() {
    RecordList list;
    quint64 seen = list.Revision();
    // Compares with the revision seen last and then moves on to the present one, so a call covers
    // just the changes since the call before.
    auto changed = [&] {
        const bool rose = list.Revision() > seen;
        seen = list.Revision();
        return rose;
    };
    list.Add(QStringLiteral("a"));
    QVERIFY(changed());
    list.Put(0, QStringLiteral("b"));
    QVERIFY(changed());
    list.Insert(0, QStringLiteral("c"));
    QVERIFY(changed());
    list.Delete(0);
    QVERIFY(changed());
    // One line, b, is still in the list here, so the clear is a real change.
    list.Clear();
    QVERIFY(changed());
}

namespace {

// A line of up to longest characters, some of them beyond the longest record line, mostly ASCII
// with letters outside it and surrogate pairs, so that lines are cut and compared without regard
// to letter case.
QString RandomLine(QRandomGenerator& random, int longest) {
    // Letters come in both cases, also outside ASCII, so that lines can be equal apart from case,
    // and the tab lets them fall into fields.
    static const QString Letters = QStringLiteral("abcABC\tzZ 09\u00e9\u00c9\u03a9\u03c9");
    // About one line in twenty is empty here, which gives DropEmptyLines something to remove.
    if (random.bounded(20) == 0) {
        return QString();
    }
    // The bound itself is excluded, so the length runs from 0 to longest.
    const int length = random.bounded(longest + 1);
    QString line;
    while (line.size() < length) {
        if (random.bounded(50) == 0) {
            // This character takes two QChars, so a line can end one past length: at size 9 of 10
            // it grows to 11.
            line += QString::fromUcs4(U"\U0001F600", 1);
        } else {
            line += Letters.at(random.bounded(Letters.size()));
        }
    }
    return line;
}

// A new text for a line: shorter, as long with other letter cases, or longer.
QString Rewritten(QRandomGenerator& random, const QString& old) {
    switch (random.bounded(3)) {
    case 0:
        // The cut may leave nothing or the whole line. It counts QChars, so it can also part a
        // surrogate pair.
        return old.left(random.bounded(old.size() + 1));
    case 1: {
        // Changing case one QChar at a time keeps the size, so the new text is exactly as long as
        // the old one.
        QString same = old;
        for (QChar& c : same) {
            if (random.bounded(2) == 0) {
                c = c.isUpper() ? c.toLower() : c.toUpper();
            }
        }
        return same;
    }
    default:
        // The result may be longer than a record line; the caller cuts it.
        return old + RandomLine(random, 60);
    }
}

// This is the order of the model. It has to match the one a sorted RecordList keeps, or the
// expected indexes would be wrong.
bool LessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

void TestRecords::listHoldsWhatAPlainListWould_data() {
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<quint32>("seed");
    // The fixed seeds make a run repeatable, so a failure at a given step comes back at that step.
    QTest::newRow("unsorted") << false << 14u;
    QTest::newRow("unsorted, another run") << false << 1996u;
    QTest::newRow("sorted") << true << 14u;
    QTest::newRow("sorted, another run") << true << 1996u;
}

// Random changes of every kind, many lines rewritten longer and many removed, so that the text
// outgrows its first blocks and is packed again and again, and once cleared half way; after each
// change the list holds what a plain list changed the same way holds.
void TestRecords::listHoldsWhatAPlainListWould() {
    QFETCH(bool, sorted);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    RecordList list(sorted ? RecordList::Order::Sorted : RecordList::Order::Unsorted);
    QStringList model;
    for (int step = 0; step < 6000; ++step) {
        // Draws below 40 add, 40 to 49 insert, 50 to 79 rewrite, 80 to 97 delete, and 98 and 99
        // drop empty lines. A sorted list takes no insert, so there 40 to 79 all rewrite. An empty
        // model turns any draw into an add, which keeps the later branches from choosing among no
        // lines. Step 2500 clears without drawing.
        const int kind = step == 2500 ? -1 : random.bounded(100);
        const int count = static_cast<int>(model.size());
        QString what;
        if (kind < 0) {
            list.Clear();
            model.clear();
            what = QStringLiteral("clear");
        } else if (kind < 40 || count == 0) {
            const QString line = RandomLine(random, 300);
            // The list is given the uncut line and the model the cut one, so Add has to do the
            // same cutting itself.
            const QString cut = CutToLineLength(line);
            int index = count;
            if (sorted) {
                // Finds the first line that is not less than the new one. If that line is equal
                // apart from case, the model stays as it is and Add must return the index of this
                // twin.
                const auto place =
                    std::lower_bound(model.begin(), model.end(), cut, LessIgnoringCase);
                index = static_cast<int>(place - model.begin());
                if (place == model.end() ||
                    QString::compare(*place, cut, Qt::CaseInsensitive) != 0) {
                    model.insert(index, cut);
                }
            } else {
                model.append(cut);
            }
            QCOMPARE(list.Add(line), index);
            what = QStringLiteral("add");
        } else if (kind < 50 && !sorted) {
            // An index equal to count is allowed here and means an insert at the end.
            const int index = random.bounded(count + 1);
            const QString line = RandomLine(random, 300);
            list.Insert(index, line);
            model.insert(index, CutToLineLength(line));
            what = QStringLiteral("insert");
        } else if (kind < 80) {
            const int index = random.bounded(count);
            // The line is cut before the order is checked, because the cut text is what has to fit
            // between its neighbours.
            const QString line = CutToLineLength(Rewritten(random, model.at(index)));
            // A sorted list stays in order.
            if (sorted && ((index > 0 && LessIgnoringCase(line, model.at(index - 1))) ||
                           (index + 1 < count && LessIgnoringCase(model.at(index + 1), line)))) {
                // Nothing was changed, so the comparisons below are skipped too. A line equal to
                // its neighbour passes the check, so Put can leave twins in a sorted list; a later
                // Add of the same text is then expected to return the first of them.
                continue;
            }
            list.Put(index, line);
            model[index] = line;
            what = QStringLiteral("put");
        } else if (kind < 98) {
            const int index = random.bounded(count);
            list.Delete(index);
            model.removeAt(index);
            what = QStringLiteral("delete");
        } else {
            list.DropEmptyLines();
            model.removeIf([](const QString& line) { return line.isEmpty(); });
            what = QStringLiteral("drop empty lines");
        }
        const QByteArray where = "step " + QByteArray::number(step) + ", " + what.toUtf8();
        // The counts are compared first, and a failure returns, so the loop below stays within the
        // model.
        QVERIFY2(list.Count() == model.size(), where.constData());
        // Copying out all lines is compared only at every hundredth step; the views below are
        // compared after each change.
        QVERIFY2(step % 100 != 0 || LinesOf(list) == model, where.constData());
        for (int index = 0; index < list.Count(); ++index) {
            QVERIFY2(list.View(index) == model.at(index), where.constData());
        }
    }
}

// A line taken from the list itself goes back into it whole, wherever the change puts it.
void TestRecords::changeFromAViewOfTheList() {
    RecordList list;
    const QString longLine(200, u'x');
    list.Add(longLine);
    // The text handed to Add lies in the list's own storage, which grows to 301 lines of 200
    // characters meanwhile. If the storage moved before the text was copied, the new line would be
    // wrong.
    for (int grown = 0; grown < 300; ++grown) {
        list.Add(list.View(list.Count() - 1));
    }
    list.Put(0, list.View(1).Text().first(100));
    list.Put(0, list.View(1));
    list.Insert(1, list.View(0).Text().first(10));
    QCOMPARE(list.Count(), 302);
    QCOMPARE(list.Get(0), longLine);
    QCOMPARE(list.Get(1), longLine.first(10));
    for (int index = 2; index < list.Count(); ++index) {
        QCOMPARE(list.View(index), longLine);
    }
}

void TestRecords::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << ab;
    QTest::newRow("lone lf") << QByteArray("a\nb\n") << ab;
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << ab;
    // The last line counts without a line end, and a line end at the close of the text starts no
    // further line, so both forms give the same two lines.
    QTest::newRow("no last line end") << QByteArray("a\r\nb") << ab;
    QTest::newRow("empty line kept")
        << QByteArray("a\r\n\r\nb")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    // Only CR followed by LF is a single end. In the other order they are two, with an empty line
    // between them.
    QTest::newRow("lf cr is two ends")
        << QByteArray("a\n\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{QString()};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // The size is given because the NUL would otherwise end the literal. The b before the NUL
    // still counts as a line, and what follows is not read.
    QTest::newRow("nul ends text") << QByteArray("a\r\nb\0c\r\nd", 10) << ab;
    QTest::newRow("ctrl-z ends text") << QByteArray("a\r\nb\x1a\r\nlost") << ab;
    QTest::newRow("tab belongs to line")
        << QByteArray("a\tb\r\n") << QStringList{QStringLiteral("a\tb")};
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9\r\n")
                           << QStringList{QStringLiteral("caf\u00e9")};
    QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbfx\r\n")
                               << QStringList{QStringLiteral("x")};
    QTest::newRow("windows-1252") << QByteArray("\x80 5\r\ncaf\xe9")
                                  << QStringList{QStringLiteral("\u20ac 5"),
                                                 QStringLiteral("caf\u00e9")};
    // The encoding is settled line by line: the middle line is not valid UTF-8, while its
    // neighbours are and keep their characters.
    QTest::newRow("one windows-1252 line garbles no other")
        << QByteArray("caf\xc3\xa9\r\ncaf\xe9 \x80\r\n\xe2\x82\xac")
        << QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("caf\u00e9 \u20ac"),
                       QStringLiteral("\u20ac")};
    // 0xc3 opens a sequence of two bytes, but the line end comes before the second, so the byte
    // stands for itself. On the next line the pair is complete and gives one character.
    QTest::newRow("cut utf-8 sequence makes its line windows-1252")
        << QByteArray("\xc3\r\n\xc3\xa9")
        << QStringList{QStringLiteral("\u00c3"), QStringLiteral("\u00e9")};
    // The mark is dropped but does not force its line to be UTF-8. The literal is split so that
    // the hex escape does not take c, a and f as digits.
    QTest::newRow("bom before a windows-1252 line")
        << QByteArray("\xef\xbb\xbf"
                      "caf\xe9\r\nx")
        << QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("x")};
    // The lines shrink from nine characters to two and one, so a reader that reuses its room would
    // be caught leaving the end of an earlier line behind.
    QTest::newRow("long lines before short ones")
        << QByteArray("caf\xe9 caf\xe9\r\n\xe2\x82\xac\xe2\x82\xac\r\nab\r\nx")
        << QStringList{QStringLiteral("caf\u00e9 caf\u00e9"), QStringLiteral("\u20ac\u20ac"),
                       QStringLiteral("ab"), QStringLiteral("x")};
    QTest::newRow("a mark after the start is text")
        << QByteArray("a\r\n\xef\xbb\xbf"
                      "b")
        << QStringList{QStringLiteral("a"), QStringLiteral("\ufeffb")};
}

void TestRecords::reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitRecordText(bytes), lines);
}

// A file is read a piece at a time: wherever its pieces meet, in a line end of two bytes, a
// character or the leading mark, the lines are those of the whole text.
void TestRecords::readingInPieces() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // The two cuts run through all places with first no greater than second, so pieces may also be
    // empty. The six bytes of the crlf row give 28 ways to cut.
    for (qsizetype first = 0; first <= bytes.size(); ++first) {
        for (qsizetype second = first; second <= bytes.size(); ++second) {
            // Lines is called on the reader as an rvalue and finishes it, so every pair of cuts
            // gets a new reader.
            RecordTextLines read(RecordTextLines::Cut::ToRecordLength);
            read.Add(QByteArrayView(bytes).first(first));
            read.Add(QByteArrayView(bytes).sliced(first, second - first));
            read.Add(QByteArrayView(bytes).sliced(second));
            const QByteArray where =
                "pieces at " + QByteArray::number(first) + " and " + QByteArray::number(second);
            QVERIFY2(std::move(read).Lines() == lines, where.constData());
        }
    }
}

// A file's lines are handed on one at a time as they end, each the line a whole read gives,
// whatever the lines before it left in the reader.
void TestRecords::readingLineByLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    TempHome home;
    QStringList handed;
    RecordFileReader file(home.Write(QStringLiteral("lines.bvl"), bytes));
    // A text that ends early with more after its end fails once its lines are handed on.
    try {
        // The line comes as a view, so a copy is kept for the comparison after the read.
        file.ReadLines([&handed](QStringView line) { handed.append(line.toString()); });
    } catch (const FileError&) {
    }
    QCOMPARE(handed, lines);
}

void TestRecords::fileReadShortIsNotLoaded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("notRead");
    // notRead counts the bytes after the one that ended the text, here b, CR and LF. A zero marks
    // a file that loads.
    QTest::newRow("ctrl-z inside the text") << QByteArray("a\r\n\x1a"
                                                          "b\r\n")
                                            << 3;
    QTest::newRow("nul inside a line") << QByteArray("a\r\nb\0c\r\n", 8) << 3;
    QTest::newRow("nul then ctrl-zs") << QByteArray("a\r\n\0\x1a\x1a", 6) << 0;
    QTest::newRow("old end-of-file mark") << QByteArray("a\r\n\x1a") << 0;
    QTest::newRow("mark, line ends and more marks") << QByteArray("a\r\n\x1a\r\n\x1a\n") << 0;
    // Only further Ctrl-Zs and line ends may follow the mark, so this NUL counts as one byte not
    // read.
    QTest::newRow("nul after the mark") << QByteArray("a\r\n\x1a\0", 5) << 1;
}

// A file whose text a NUL or Ctrl-Z ended with more after it than the old end-of-file mark's
// further Ctrl-Zs and line ends is loaded as a file that cannot be read: the list stays as it
// was, the message says how much was not read, and no save replaces the file.
void TestRecords::fileReadShortIsNotLoaded() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, notRead);
    TempHome home;
    const QString path = home.Write(QStringLiteral("log.bvl"), bytes);
    RecordList list;
    list.Add(QStringLiteral("stays"));
    if (notRead == 0) {
        list.LoadLines(path);
        QCOMPARE(LinesOf(list), QStringList{QStringLiteral("a")});
        return;
    }
    try {
        list.LoadLines(path);
        QFAIL("loaded");
    } catch (const FileError& error) {
        QCOMPARE(error.Message(),
                 QStringLiteral("Cannot open file %1: a NUL or Ctrl-Z ends its text, and the %2 "
                                "bytes after it were not read. The file is not written over until "
                                "it is repaired.")
                     .arg(path)
                     .arg(notRead));
    }
    QCOMPARE(LinesOf(list), QStringList{QStringLiteral("stays")});
    // The list now holds lines the file lacks, so the save has something to write and must still
    // refuse.
    list.Add(QStringLiteral("session"));
    QVERIFY_THROWS_EXCEPTION(FileError, list.SaveLines(path, [](RecordList&) {}));
    QCOMPARE(home.Read(QStringLiteral("log.bvl")), bytes);
    // Saved under another name, the lines are written there.
    const QString other = home.Path(QStringLiteral("other.bvl"));
    // The refusal belongs to the file that failed to load and not to the lines: once another path
    // is marked, both are written.
    list.MarkFile(other);
    list.SaveLines(other, [](RecordList&) {});
    QCOMPARE(home.Read(QStringLiteral("other.bvl")), QByteArray("stays\r\nsession\r\n"));
}

// A line is handed on when its end is read, before the rest of the text: a file's lines are
// never collected first. The last one, which no line end closes, waits for the finish.
void TestRecords::linesAreHandedOnAsTheyEnd() {
    QStringList handed;
    RecordLineReader reader(RecordLineReader::Cut::ToRecordLength,
                            [&handed](QStringView line) { handed.append(line.toString()); });
    // The CR already ends the line, though the LF that belongs to it may still come.
    reader.Add("a\r");
    QCOMPARE(handed, QStringList{QStringLiteral("a")});
    // This LF completes the end begun by the CR in the piece before, so it must not give an empty
    // line. The b has no end yet and is held back.
    reader.Add("\nb");
    QCOMPARE(handed, QStringList{QStringLiteral("a")});
    reader.Finish();
    QCOMPARE(handed, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void TestRecords::fixtureFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("mixed endings")
        << QStringLiteral("mixed_endings.bvl")
        << QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                       QStringLiteral("fourth")};
    QTest::newRow("windows-1252") << QStringLiteral("windows1252.sdf")
                                  << QStringList{QStringLiteral("caf\u00e9\tpr\u20acice")};
}

void TestRecords::fixtureFiles() {
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    RecordList list;
    // FIXTURES_DIR is joined to the slash as a literal, so the build has to define it as a quoted
    // string.
    list.LoadLines(QStringLiteral(FIXTURES_DIR "/") + file);
    QCOMPARE(LinesOf(list), lines);
}

void TestRecords::longLinesAreCut() {
    const QByteArray longLine(300, 'x');
    const QByteArray huge(100000, 'y');
    const QStringList lines = SplitRecordText(longLine + "\r\n" + huge + "\nnext");
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString(255, u'x'));
    QCOMPARE(lines[1], QString(255, u'y'));
    QCOMPARE(lines[2], QStringLiteral("next"));
    // A character outside the basic plane is never cut in half.
    QString astral(254, u'a');
    // The character would take places 255 and 256, across the limit of 255, so it is left out
    // whole and the line ends at 254. The tail does not move up into the free place.
    astral += QString::fromUtf8("\xf0\x9f\x93\x9e") + QStringLiteral("tail");
    QCOMPARE(SplitRecordText(astral.toUtf8()).at(0), QString(254, u'a'));
}

void TestRecords::missingFileCannotBeOpened() {
    TempHome home;
    const QString path = home.Path(QStringLiteral("absent.sdf"));
    RecordList list;
    list.Add(QStringLiteral("stays"));
    try {
        list.LoadLines(path);
        QFAIL("no error");
    } catch (const FileError& error) {
        QCOMPARE(error.Message(), QStringLiteral("Cannot open file ") + path);
    }
    // A load that fails must not clear the list first.
    QCOMPARE(list.Count(), 1);
}

void TestRecords::onlyRegularFilesAreRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("device") << QStringLiteral("device");
}

// A FIFO without a writer would block open() for ever; a device would be read as a log.
void TestRecords::onlyRegularFilesAreRead() {
    QFETCH(QString, kind);
    TempHome home;
    QString path = home.Path(QStringLiteral("special.bvl"));
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else {
        // Making a device node takes root, so one that the system already has is used.
        path = QStringLiteral("/dev/null");
    }
    RecordList list;
    list.Add(QStringLiteral("stays"));
    try {
        list.LoadLines(path);
        QFAIL("no error");
    } catch (const FileError& error) {
        // The message is the same as for a missing file, whatever the kind.
        QCOMPARE(error.Message(), QStringLiteral("Cannot open file ") + path);
    }
    QCOMPARE(LinesOf(list), QStringList{QStringLiteral("stays")});
}

// A file larger than all memory (a sparse one, so it costs no disk) cannot be read into it; the
// load says so and the list keeps what it held.
void TestRecords::fileTooLargeForMemory() {
    TempHome home;
    // The helper returns the reason when it cannot make the file, and null when the file is there.
    if (const char* cannot = WriteTooLargeForMemory(home, QStringLiteral("huge.bvl"))) {
        QSKIP(cannot);
    }
    const QString path = home.Path(QStringLiteral("huge.bvl"));
    const qint64 size = QFileInfo(path).size();
    RecordList list;
    list.Add(QStringLiteral("stays"));
    try {
        list.LoadLines(path);
        QFAIL("no error");
    } catch (const MemoryError& error) {
        // Lack of memory has an error type of its own; a FileError here would not be caught and
        // would fail the test.
        QCOMPARE(error.Message(), QStringLiteral("Not enough memory to load ") + path);
    }
    QCOMPARE(LinesOf(list), QStringList{QStringLiteral("stays")});
    QCOMPARE(QFileInfo(path).size(), size);
}

void TestRecords::saveWritesCrLf() {
    TempHome home;
    RecordList list;
    list.Add(QStringLiteral("a\tb"));
    // An empty line is saved as a bare CR LF, so it comes back as an empty line when read.
    list.Add(QString());
    list.Add(QStringLiteral("caf\u00e9"));
    list.SaveLines(home.Path(QStringLiteral("out.bvl")));
    QCOMPARE(home.Read(QStringLiteral("out.bvl")), QByteArray("a\tb\r\n\r\ncaf\xc3\xa9\r\n"));
    // Saving an empty list still creates the file, with no bytes in it.
    RecordList().SaveLines(home.Path(QStringLiteral("empty.bvl")));
    QVERIFY(QFileInfo::exists(home.Path(QStringLiteral("empty.bvl"))));
    QCOMPARE(home.Read(QStringLiteral("empty.bvl")), QByteArray());
    // A log is written a piece at a time; the pieces make the whole file.
    RecordList large;
    QByteArray expected;
    for (int i = 0; i < 5000; ++i) {
        const QString line = QStringLiteral("caf\u00e9\t") + QString::number(i);
        large.Add(line);
        expected += line.toUtf8() + "\r\n";
    }
    large.SaveLines(home.Path(QStringLiteral("large.bvl")));
    QCOMPARE(home.Read(QStringLiteral("large.bvl")), expected);
}

void TestRecords::failedSaveKeepsOldFile() {
    TempHome home;
    RecordList list;
    list.Add(QStringLiteral("new"));
    // A save does not create the folder that is missing from its path.
    const QString noFolder = home.Path(QStringLiteral("missing/log.bvl"));
    QVERIFY_THROWS_EXCEPTION(FileError, list.SaveLines(noFolder));

    const QString path = home.Write(QStringLiteral("log.bvl"), "old\r\n");
    // Without the write right on the folder no new file can be made in it, while log.bvl itself
    // stays writable. The test relies on the save needing a new file.
    QFile::setPermissions(home.Path(QString()), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool failed = false;
    try {
        list.SaveLines(path);
    } catch (const FileError& error) {
        failed = true;
        QCOMPARE(error.Message(), QStringLiteral("Cannot create file ") + path);
    }
    // The right is given back before the outcome is looked at, so that the files in the folder can
    // be removed even when the test skips.
    QFile::setPermissions(home.Path(QString()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!failed) {
        // Root may write in spite of the folder's mode, so the save goes through and there is no
        // failure to check.
        QSKIP("the folder stays writable for this user (root)");
    }
    QCOMPARE(home.Read(QStringLiteral("log.bvl")), QByteArray("old\r\n"));
}

void TestRecords::saveKeepsGroupAndMode_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("group may read") << 0640;
    // The group has fewer rights than the others here, so a save that widened the group's rights
    // to match would be caught.
    QTest::newRow("others may read, group not") << 0604;
    QTest::newRow("set-group-id") << 02660;
}

void TestRecords::saveKeepsGroupAndMode() {
    QFETCH(int, mode);
    TempHome home;
    const QString path = home.Write(QStringLiteral("log.bvl"), "old\r\n");
    const QByteArray name = QFile::encodeName(path);
    // Root may give any group; another user one of the groups it belongs to.
    gid_t group = ::getegid() + 1;
    if (::geteuid() != 0) {
        // The first call only asks for the number of groups, the second fills them in.
        std::vector<gid_t> groups(static_cast<size_t>(::getgroups(0, nullptr)));
        QVERIFY(::getgroups(static_cast<int>(groups.size()), groups.data()) >= 0);
        // A new file normally gets the process's own group, so with that group the test would pass
        // even if the save kept nothing.
        const auto other =
            std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
        if (other == groups.end()) {
            QSKIP("this user belongs to one group only");
        }
        group = *other;
    }
    // The owner -1 leaves the owner unchanged. The group comes before the mode because a change of
    // group can clear the set-group-id bit.
    QCOMPARE(::chown(name.constData(), static_cast<uid_t>(-1), group), 0);
    QCOMPARE(::chmod(name.constData(), static_cast<mode_t>(mode)), 0);

    RecordList list;
    list.Add(QStringLiteral("new"));
    list.SaveLines(path);
    QCOMPARE(home.Read(QStringLiteral("log.bvl")), QByteArray("new\r\n"));
    struct stat saved {};
    QCOMPARE(::stat(name.constData(), &saved), 0);
    QCOMPARE(saved.st_gid, group);
    // The mask drops the file type but keeps the set-group-id bit, which the last row needs.
    QCOMPARE(static_cast<int>(saved.st_mode & 07777), mode);
}

// Users link their logs on purpose: a save replaces the file the link names, and the link stays.
void TestRecords::saveWritesThroughTheUsersLink() {
    TempHome home;
    // The target has a folder of its own, so a file written beside the link cannot be mistaken for
    // it.
    QVERIFY(QDir().mkdir(home.Path(QStringLiteral("real"))));
    const QString target = home.Write(QStringLiteral("real/log.bvl"), "old\r\n");
    const QString link = home.Path(QStringLiteral("log.bvl"));
    QVERIFY(QFile::link(target, link));
    RecordList list;
    list.Add(QStringLiteral("new"));
    list.SaveLines(link);
    // Reading through the link would look right even if the link had been replaced by a file, so
    // the link and its target are checked apart.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(home.Read(QStringLiteral("real/log.bvl")), QByteArray("new\r\n"));
}

void TestRecords::sortedLoadDropsCaseDuplicates() {
    TempHome home;
    // Zeta is read before ZETA, so its spelling is the one kept, and the later twin is dropped as
    // in Add.
    const QString path = home.Write(QStringLiteral("s.sdf"), "Zeta\r\nalpha\r\nZETA\r\nbeta");
    RecordList list(RecordList::Order::Sorted);
    list.LoadLines(path);
    QCOMPARE(LinesOf(list), QStringList({QStringLiteral("alpha"), QStringLiteral("beta"),
                                         QStringLiteral("Zeta")}));
}

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included here
// after it.
QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"

/*
 * Checks ZoomSelection, which marks the log rows whose name starts with a prefix and whose moment
 * lies between an early and a late date. It returns one bool per row, or no value when there is no
 * prefix to search for. The cases cover the limits that empty dates stand for, the order in which
 * prefix, dates and rows are examined, and a change of the current date format, which the function
 * reads from shared state.
 */
#include "log/ZoomSelection.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"

#include <QTest>

namespace {

QString Line(const QString& date, const QString& time, const QString& name) {
    return QStringList{date,
                       time,
                       name,
                       QStringLiteral("00:10:00"),
                       QStringLiteral("00.00"),
                       QStringLiteral("00.00"),
                       QStringLiteral("00.00"),
                       QString(),
                       QStringLiteral("NET")}
        .join(u'\t');
}

// Several rows lie on or a minute beside the limits that empty dates imply, 01/01/80 00:00 and
// 01/01/50 00:00. The expected strings go by position, so a row inserted here shifts all of them.
RecordList Log() {
    RecordList lines;
    for (const QString& line :
         {Line(QStringLiteral("12/31/79"), QStringLiteral("23:59"), QStringLiteral("CompuNet")),
          Line(QStringLiteral("01/01/80"), QStringLiteral("00:00"), QStringLiteral("CompuNet")),
          Line(QStringLiteral("03/10/24"), QStringLiteral("08:00"),
               QStringLiteral("CompuNet peak")),
          Line(QStringLiteral("03/10/24"), QStringLiteral("23:59"), QStringLiteral("compunet")),
          Line(QStringLiteral("03/11/24"), QStringLiteral("00:00"), QStringLiteral("CompuNet")),
          Line(QStringLiteral("03/11/24"), QStringLiteral("10:00"), QStringLiteral("Other")),
          Line(QStringLiteral("12/31/49"), QStringLiteral("23:59"), QStringLiteral("CompuNet")),
          Line(QStringLiteral("01/01/50"), QStringLiteral("00:00"), QStringLiteral("CompuNet")),
          Line(QStringLiteral("01/01/50"), QStringLiteral("00:01"), QStringLiteral("CompuNet"))}) {
        lines.Add(line);
    }
    return lines;
}

QList<bool> Marks(const QString& selected) {
    QList<bool> marks;
    for (const QChar c : selected) {
        marks << (c == u'x');
    }
    return marks;
}

} // namespace

class TestZoomSelection : public QObject {
    Q_OBJECT

private slots:
    // The current date format is shared by the whole process, and one test changes it. Qt Test
    // calls init before each test function and each data row, so the change does not leak into the
    // next one.
    void init() { DateFormat::SetCurrent(DateFormat{}); }
    void selection_data();
    void selection();
    void emptyPrefixChangesNothing();
    void unreadableDateFailsBeforeAnyRow_data();
    void unreadableDateFailsBeforeAnyRow();
    void emptyBoundsHoldInEveryDateFormat();
};

void TestZoomSelection::selection_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("early");
    QTest::addColumn<QString>("late");
    QTest::addColumn<QString>("selected");
    const QString empty = QStringLiteral("  /  /  ");
    // Row 0 is a minute too early and row 8 a minute too late, while rows 1 and 7, exactly on the
    // limits, count. Year 50 must therefore be read as 2050, since 1950 would lie before 1980. Row
    // 3 fails on its small c and row 5 on its name.
    QTest::newRow("prefix, both dates empty")
        << QStringLiteral("Comp") << empty << empty << QStringLiteral(".xx.x.xx.");
    QTest::newRow("fields with no text")
        << QStringLiteral("Comp") << QString() << QString() << QStringLiteral(".xx.x.xx.");
    // The late date reaches to 23:59:59: row 2, at 08:00 on that day, is in, and row 4, at 00:00
    // on the next, is out.
    QTest::newRow("late takes its whole day")
        << QStringLiteral("Comp") << empty << QStringLiteral("03/10/24")
        << QStringLiteral(".xx......");
    // Row 4 sits at midnight, right on the early bound, and counts. Row 5 is on the same day but
    // fails the prefix.
    QTest::newRow("early equal to late")
        << QStringLiteral("Comp") << QStringLiteral("03/11/24") << QStringLiteral("03/11/24")
        << QStringLiteral("....x....");
    QTest::newRow("letter case counts")
        << QStringLiteral("comp") << empty << empty << QStringLiteral("...x.....");
    QTest::newRow("one match") << QStringLiteral("Oth") << empty << empty
                               << QStringLiteral(".....x...");
    QTest::newRow("no match") << QStringLiteral("Zed") << empty << empty
                              << QStringLiteral(".........");
    QTest::newRow("prefix longer than every name")
        << QStringLiteral("CompuNet peak hours") << empty << empty << QStringLiteral(".........");
}

void TestZoomSelection::selection() {
    QFETCH(QString, prefix);
    QFETCH(QString, early);
    QFETCH(QString, late);
    QFETCH(QString, selected);
    const std::optional<QList<bool>> marks = ZoomSelection(Log(), prefix, early, late);
    QVERIFY(marks.has_value());
    QCOMPARE(*marks, Marks(selected));
}

void TestZoomSelection::emptyPrefixChangesNothing() {
    // Neither date can be read, yet nothing is thrown, so the prefix must be examined first.
    // Having no value differs from a list of all false, which is what a prefix without matches
    // gives.
    QVERIFY(
        !ZoomSelection(Log(), QString(), QStringLiteral("bad"), QStringLiteral("bad")).has_value());
}

void TestZoomSelection::unreadableDateFailsBeforeAnyRow_data() {
    QTest::addColumn<QString>("early");
    QTest::addColumn<QString>("late");
    QTest::addColumn<QString>("message");
    QTest::newRow("early") << QStringLiteral("13/01/24") << QString()
                           << QStringLiteral("'13/01/24' is not a valid date");
    // The late date is converted together with its end-of-day time, so the message quotes 23:59:59
    // and speaks of a date and time.
    QTest::newRow("late") << QString() << QStringLiteral("02/30/24")
                          << QStringLiteral("'02/30/24 23:59:59' is not a valid date and time");
}

void TestZoomSelection::unreadableDateFailsBeforeAnyRow() {
    QFETCH(QString, early);
    QFETCH(QString, late);
    QFETCH(QString, message);
    RecordList lines;
    // This row's own date is unreadable too. A message that names the bound instead shows that
    // both bounds are converted before any row is read.
    lines.Add(
        Line(QStringLiteral("hand edited"), QStringLiteral("10:00"), QStringLiteral("CompuNet")));
    try {
        ZoomSelection(lines, QStringLiteral("Comp"), early, late);
        QFAIL("an unreadable date was taken");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), message);
    }
}

void TestZoomSelection::emptyBoundsHoldInEveryDateFormat() {
    DateFormat yearFirst;
    yearFirst.order = DateFormat::Order::YearMonthDay;
    yearFirst.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    yearFirst.dateSeparator = u'-';
    DateFormat::SetCurrent(yearFirst);
    RecordList lines;
    lines.Add(
        Line(QStringLiteral("1979-12-31"), QStringLiteral("10:00"), QStringLiteral("CompuNet")));
    lines.Add(
        Line(QStringLiteral("2024-03-10"), QStringLiteral("10:00"), QStringLiteral("CompuNet")));
    // A mask of blanks has to count as empty in the year-first layout as well, and so does a field
    // with no text. The implied lower limit must still hold in this format: 1979 is out, 2024 is
    // in.
    QCOMPARE(*ZoomSelection(lines, QStringLiteral("C"), QStringLiteral("    -  -  "), QString()),
             (QList<bool>{false, true}));
    QCOMPARE(*ZoomSelection(lines, QStringLiteral("C"), QStringLiteral("2024-03-10"),
                            QStringLiteral("2024-03-10")),
             (QList<bool>{false, true}));
}

QTEST_GUILESS_MAIN(TestZoomSelection)
#include "test_zoom_selection.moc"

/*
 * Tests the usage report from its lines of text to its printed columns, and the date and time text
 * in its first line. Four fixed records and the rows expected of them serve the report tests,
 * while the date tests run DateTimeText under formats written by hand or taken from a locale. The
 * current DateFormat is shared by the whole program: init() sets it back before each test, and the
 * date tests replace it before they ask for a text.
 */
#include "log/DateTimeText.h"
#include "log/UsageReport.h"
#include "platform/TextChannelLayout.h"
#include "tariff/DateFormat.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The records and the report order their fields differently: the service name stands third in a
// record but after the total in a report row, and the last field, NET here, is not printed.
const QString First =
    QStringLiteral("03/01/24\t10:00\tNet\t00:10:00\t01.00\t00.50\t01.50\tnote\tNET");
const QString Second =
    QStringLiteral("03/02/24\t11:00\tOther\t00:20:00\t02.00\t00.00\t02.00\t\tOTH");
// Ends after the duration. The missing amounts and note have to print as empty cells, so that Net
// still lands in its own column in ThirdRow.
const QString Third = QStringLiteral("03/03/24\t12:00\tNet\t00:30:00");
// The note of 150 characters must reach the report uncut.
const QString Fourth = QStringLiteral("03/04/24\t13:00\tNet\t00:40:00\t04.00\t00.00\t04.00\t") +
                       QString(150, u'x') + QStringLiteral("\tNET");

// The date and time are in the default DateFormat and belong to the moment that reportLines()
// passes in, 14:07:09 on 5 March 2024.
const QString Produced = QStringLiteral("Brevolant Usage Report\t\tProduced 3/5/24 2:07:09 PM");
const QString Heading = QStringLiteral("Date\t\tTime\tDuration\tCall\tSvce\tTotal\tService Name");
const QString FirstRow =
    QStringLiteral("03/01/24\t10:00\t00:10:00\t01.00\t00.50\t01.50\tNet\tnote");
const QString SecondRow = QStringLiteral("03/02/24\t11:00\t00:20:00\t02.00\t00.00\t02.00\tOther\t");
const QString ThirdRow = QStringLiteral("03/03/24\t12:00\t00:30:00\t\t\t\tNet\t");
const QString FourthRow =
    QStringLiteral("03/04/24\t13:00\t00:40:00\t04.00\t00.00\t04.00\tNet\t") + QString(150, u'x');

RecordList Lines(const QStringList& lines) {
    RecordList list;
    for (const QString& line : lines) {
        list.Add(line);
    }
    return list;
}

// Builds the texts in the order of the totals' sections, with the single blank that comes first.
TotalsTexts Totals(const QString& label, const QString& duration, const QString& telecom,
                   const QString& service, const QString& total) {
    return TotalsTexts{{QStringLiteral(" "), label, duration, telecom, service, total}};
}

// Sets just the four fields given; the others keep the defaults of DateFormat.
DateFormat Format(const QString& shortDate, const QString& longTime,
                  const QString& am = QStringLiteral("AM"),
                  const QString& pm = QStringLiteral("PM")) {
    DateFormat format;
    format.shortDateFormat = shortDate;
    format.longTimeFormat = longTime;
    format.amText = am;
    format.pmText = pm;
    return format;
}

} // namespace

class TestUsageReport : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for every data row, so a format set
    // by one row cannot reach the next.
    void init() { DateFormat::SetCurrent(DateFormat{}); }
    void reportLines_data();
    void reportLines();
    void printedColumnsFitTheWidestTexts();
    void dateTimeText_data();
    void dateTimeText();
    void localeTexts_data();
    void localeTexts();
};

void TestUsageReport::reportLines_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("report");
    const QString blank = QStringLiteral(" ");
    // The label is plain Totals, without the count of entries that the bar's text carries. Three
    // tabs lead to the duration, as many as stand before Duration in the heading.
    const QString totalsLine = QStringLiteral("Totals\t\t\t01:40:00\t07.00\t00.50\t07.50\t");
    QTest::newRow("whole log") << QList<int>()
                               << QStringList{Produced,  blank,    Heading,   blank, FirstRow,
                                              SecondRow, ThirdRow, FourthRow, blank, totalsLine};
    QTest::newRow("one selected row prints all")
        << QList<int>{2} << QStringList{Produced,  blank,    Heading,   blank, FirstRow,
                                        SecondRow, ThirdRow, FourthRow, blank, totalsLine};
    // The rows are selected as 3, 0, 2 but print in the order of the log: First, Third, Fourth.
    // Just here, with more than one row selected, does the extra line about selected entries
    // appear.
    QTest::newRow("three selected rows")
        << QList<int>{3, 0, 2}
        << QStringList{Produced, blank,     QStringLiteral("[Selected Entries Only!]"),
                       blank,    Heading,   blank,
                       FirstRow, ThirdRow,  FourthRow,
                       blank,    totalsLine};
}

void TestUsageReport::reportLines() {
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, report);
    // The totals line repeats the bar's texts as given, whatever the selection.
    const TotalsTexts totals =
        Totals(QStringLiteral("Totals [All 4 Entries]"), QStringLiteral("01:40:00"),
               QStringLiteral("07.00"), QStringLiteral("00.50"), QStringLiteral("07.50"));
    QCOMPARE(MakeUsageReport(Lines({First, Second, Third, Fourth}), selected, totals,
                             QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
                 .Lines(),
             report);
}

// A duration of 100 hours and more and amounts of five whole digits are printed whole, and the
// heading, every record and the totals show each column at the same place.
void TestUsageReport::printedColumnsFitTheWidestTexts() {
    // The duration has nine characters, 90 units in the layout below, and so runs past a tab stop
    // of 80 on which the shorter texts of the other record could still rely.
    const QString wide =
        QStringLiteral("03/02/24\t11:00\tOther\t103:14:55\t12345.67\t23263.10\t35608.77\t\tOTH");
    const TotalsTexts totals =
        Totals(QStringLiteral("Totals [All 2 Entries]"), QStringLiteral("103:24:55"),
               QStringLiteral("12346.67"), QStringLiteral("23263.60"), QStringLiteral("35610.27"));
    const UsageReport report =
        MakeUsageReport(Lines({First, wide}), {}, totals, QDateTime(QDate(2024, 3, 5), QTime()));
    // Every character ten units wide: tab stops every 80 units, wider than an amount of four
    // whole digits and narrower than one of five.
    TextChannelLayout layout({[](QStringView text) { return int(text.size()) * 10; }, 12, 10}, 4000,
                             4000);
    // The lines in order: 0 the heading, 1 a blank, 2 the first record, 3 the wide one, 4 a blank,
    // 5 the totals.
    QList<QList<TextRun>> placed;
    for (const QString& line : layout.TableLines(report.table)) {
        placed.append(layout.WriteLine(line));
    }
    const QList<TextRun>& heading = placed.at(0);
    const QList<TextRun>& record = placed.at(3);
    const QList<TextRun>& totalsRow = placed.at(5);
    // Date, time, duration, three amounts and the service name. The wide record has no note, and
    // the empty cell places no run.
    QCOMPARE(record.size(), 7);
    for (qsizetype column = 0; column < record.size(); ++column) {
        QCOMPARE(record.at(column).text, report.table.rows.at(3).at(column));
        QCOMPARE(record.at(column).x, heading.at(column).x);
        QCOMPARE(record.at(column).x, placed.at(2).at(column).x);
        if (column > 0) {
            // Ten units for each character, as the layout measures them. The next column has to
            // start beyond the end of the text before it; touching it is not enough.
            QVERIFY(record.at(column).x >
                    record.at(column - 1).x + 10 * int(record.at(column - 1).text.size()));
        }
    }
    // The totals' duration and amounts stand under those of the records.
    QCOMPARE(totalsRow.size(), 5);
    // The totals have one label where a record has date and time, so their cell 1, the duration,
    // belongs under column 2 of the record. Cell 0 is the label and is left out.
    for (qsizetype cell = 1; cell < totalsRow.size(); ++cell) {
        QCOMPARE(totalsRow.at(cell).x, record.at(cell + 1).x);
    }
}

void TestUsageReport::dateTimeText_data() {
    QTest::addColumn<DateFormat>("format");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    const QDate day(2024, 3, 5);
    QTest::newRow("afternoon") << DateFormat{} << QDateTime(day, QTime(14, 7, 9))
                               << QStringLiteral("3/5/24 2:07:09 PM");
    QTest::newRow("just after midnight")
        << DateFormat{} << QDateTime(day, QTime(0, 0, 1)) << QStringLiteral("3/5/24 12:00:01 AM");
    // At exactly midnight the time is left out altogether. One second later, in the row above, it
    // is there as 12:00:01 AM.
    QTest::newRow("exactly midnight")
        << DateFormat{} << QDateTime(day, QTime(0, 0)) << QStringLiteral("3/5/24");
    QTest::newRow("noon") << DateFormat{} << QDateTime(day, QTime(12, 30))
                          << QStringLiteral("3/5/24 12:30:00 PM");
    QTest::newRow("24-hour day first")
        << Format(QStringLiteral("dd.MM.yy"), QStringLiteral("HH:mm:ss"))
        << QDateTime(day, QTime(9, 7, 9)) << QStringLiteral("05.03.24 09:07:09");
    // Letters between quotes are taken as they are and not as format codes, and two quotes inside
    // them stand for one, so 'o''clock' gives o'clock. H leaves the hour 9 unpadded, while mm pads
    // the minute to 07.
    QTest::newRow("quoted text") << Format(QStringLiteral("yyyy-MM-dd"),
                                           QStringLiteral("H 'h' mm 'o''clock'"))
                                 << QDateTime(day, QTime(9, 7, 9))
                                 << QStringLiteral("2024-03-05 9 h 07 o'clock");
    // ap in small letters turns Nachm. into nachm., whereas Ap in the next row leaves the marker
    // as the format has it. The marker goes where the format puts it, behind the time or before
    // it.
    QTest::newRow("system marker in small letters")
        << Format(QStringLiteral("d/M/yy"), QStringLiteral("hh:mm:ss ap"), QStringLiteral("vorm."),
                  QStringLiteral("Nachm."))
        << QDateTime(day, QTime(21, 0, 5)) << QStringLiteral("5/3/24 09:00:05 nachm.");
    QTest::newRow("system marker as written")
        << Format(QStringLiteral("d/M/yy"), QStringLiteral("Ap h:mm:ss"), QStringLiteral("vorm."),
                  QStringLiteral("Nachm."))
        << QDateTime(day, QTime(8, 0, 5)) << QStringLiteral("5/3/24 vorm. 8:00:05");
}

void TestUsageReport::dateTimeText() {
    QFETCH(DateFormat, format);
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    DateFormat::SetCurrent(format);
    QCOMPARE(DateTimeText(moment), text);
}

// The texts of a locale are the same whichever Qt's locale data they come from: the marker as
// the locale writes it, plain blanks, no remains of the time zone of Qt's long time.
void TestUsageReport::localeTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    // Day and month differ and have one digit each, so the text shows both their order and whether
    // they are padded: 3/5/26 for en_US, 5.3.26 for sq_AL, 05.03.26 for cs_CZ.
    const QDateTime evening(QDate(2026, 3, 5), QTime(21, 5, 9));
    const QDateTime morning(QDate(2026, 11, 25), QTime(9, 5, 9));
    QTest::newRow("en_US evening") << u"en_US"_s << evening << u"3/5/26 9:05:09 PM"_s;
    QTest::newRow("en_US morning") << u"en_US"_s << morning << u"11/25/26 9:05:09 AM"_s;
    QTest::newRow("de_DE 24 hours") << u"de_DE"_s << morning << u"25.11.26 09:05:09"_s;
    QTest::newRow("af_NA marker in small letters")
        << u"af_NA"_s << evening << u"2026-03-05 9:05:09 nm."_s;
    QTest::newRow("sq_AL marker after the time")
        << u"sq_AL"_s << evening << u"5.3.26 9:05:09 e pasdites"_s;
    QTest::newRow("cs_CZ time zone after a comma")
        << u"cs_CZ"_s << evening << u"05.03.26 21:05:09"_s;
    QTest::newRow("bg_BG blanks in the date")
        << u"bg_BG"_s << evening << QStringLiteral("5.03.26 \u0433. 21:05:09 \u0447.");
    QTest::newRow("zh_TW day period before the time")
        << u"zh_TW"_s << evening << QStringLiteral("2026/3/5 \u4e0b\u53489:05:09");
    QTest::newRow("ko_KR marker before the time")
        << u"ko_KR"_s << evening
        << QStringLiteral("26. 3. 5. \uc624\ud6c4 9\uc2dc 5\ubd84 9\ucd08");
}

void TestUsageReport::localeTexts() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    // The locale is built from the row's name, so the expected texts do not hang on the settings
    // of the machine that runs the test.
    DateFormat::SetCurrent(DateFormat::FromLocale(QLocale(locale)));
    QCOMPARE(DateTimeText(moment), text);
}

// No GUI application is needed: the layout test measures text with a function of its own instead
// of a font.
QTEST_GUILESS_MAIN(TestUsageReport)
#include "test_usage_report.moc"

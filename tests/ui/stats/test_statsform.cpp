/*
 * Drives the statistics window through its boxes, buttons and keys and checks the table, chart,
 * notes, clipboard and files that come of it. Each test builds its own StatsFixture, so the
 * expected figures all follow from the fixture's five sessions and two tariffs, plus what the test
 * itself adds. Changes to the selection, or to the log while the window is shown, are awaited with
 * the QTRY macros, which keep the event loop running. Changes of range or measure are read back at
 * once.
 */
#include "StatsFixture.h"
#include "ui/stats/MonthChartView.h"
#include "ui/stats/TStatsForm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name and run before it.
class TestStatsForm : public QObject {
    Q_OBJECT

private slots:
    void chartAndTableOfTheLastMonths();
    void rangeChoosesTheMonths_data();
    void rangeChoosesTheMonths();
    void periodEndsAtTheLogsLastMonth_data();
    void periodEndsAtTheLogsLastMonth();
    void projectsTheMonthRunning();
    void saysWhenThePeriodHasNoSessions();
    void timeOnlineInHours();
    void oneIdInItsBillingMonths();
    void followsTheSelection();
    void followsTheLogWhileShown();
    void countsAgainWhenShownAfterAChange();
    void copyPutsTheTableOnTheClipboard();
    void saveChart_data();
    void saveChart();
    void darkPaletteDrawsADarkChart();
    void helpOpensItsTopic();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
};

// November's 90 minutes at 0.10 make 9.00 telecom; the free hour leaves 30 minutes of service,
// 3.00, so the total is 12.00. December adds 20 minutes of NET and 10 of OLD: two sessions,
// 00:30:00 and 3.00.
void TestStatsForm::chartAndTableOfTheLastMonths() {
    StatsFixture fixture;
    fixture.stats->show();
    const QTableWidget& table = fixture.stats->MonthTable();
    QCOMPARE(table.rowCount(), 12);
    QCOMPARE(TableRow(table, 0).join(u' '), u"2026-01 0 00:00:00 00.00 00.00 00.00"_s);
    QCOMPARE(TableRow(table, 9).join(u' '), u"2026-10 1 00:30:00 03.00 00.00 03.00"_s);
    QCOMPARE(TableRow(table, 10).join(u' '), u"2026-11 1 01:30:00 09.00 03.00 12.00"_s);
    QCOMPARE(TableRow(table, 11).join(u' '), u"2026-12 2 00:30:00 03.00 00.00 03.00"_s);
    const MonthChartModel& chart = fixture.stats->ChartView().Chart();
    QCOMPARE(chart.title, u"Cost per month"_s);
    QCOMPARE(chart.partNames, (QStringList{u"Telecom"_s, u"Service"_s}));
    QCOMPARE(chart.bars.size(), size_t(12));
    QCOMPARE(chart.bars.front().label, u"2026-01"_s);
    QCOMPARE(chart.bars.back().label, u"2026-12"_s);
    // Skipping nine bars leaves October to December, the months with sessions.
    QCOMPARE(Part(chart, 0).mid(9), (QList<double>{3.0, 9.0, 3.0}));
    QCOMPARE(Part(chart, 1).mid(9), (QList<double>{0.0, 3.0, 0.0}));
    QCOMPARE(chart.valueTitle, u"Cost"_s);
    // The scale has to hold the parts of a bar together: November's 9.00 + 3.00 = 12.00 goes past
    // 10, so it ends at 15.
    QCOMPARE(chart.valueLabels, (QStringList{u"0.00"_s, u"5.00"_s, u"10.00"_s, u"15.00"_s}));
    QVERIFY(chart.labelsUpright);
    QVERIFY(chart.legendShown);
    QVERIFY(!chart.comparison);
    QVERIFY(fixture.stats->Note().isHidden());
}

// The log begins in November 2025, so 24 months are cut to the 14 up to December 2026: two of 2025
// and twelve of 2026. Here that equals the whole log.
void TestStatsForm::rangeChoosesTheMonths_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("first");
    QTest::newRow("last 12 months") << int(TStatsForm::Last12Months) << 12 << u"2026-01"_s;
    QTest::newRow("last 24 months") << int(TStatsForm::Last24Months) << 14 << u"2025-11"_s;
    QTest::newRow("whole log") << int(TStatsForm::WholeLog) << 14 << u"2025-11"_s;
}

void TestStatsForm::rangeChoosesTheMonths() {
    QFETCH(int, range);
    QFETCH(int, months);
    QFETCH(QString, first);
    StatsFixture fixture;
    fixture.stats->show();
    // The enum value serves as the index in the box, so the box's entries must keep the order of
    // the enum.
    fixture.stats->RangeBox().setCurrentIndex(range);
    QCOMPARE(fixture.stats->MonthTable().rowCount(), months);
    QCOMPARE(fixture.stats->MonthTable().item(0, 0)->text(), first);
    QCOMPARE(fixture.stats->ChartView().Chart().bars.size(), size_t(months));
}

void TestStatsForm::periodEndsAtTheLogsLastMonth_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("log ends this month")
        << QDate(2026, 12, 24) << int(TStatsForm::Last12Months) << u"2026-01"_s << u"2026-12"_s;
    QTest::newRow("log ended months ago")
        << QDate(2027, 5, 3) << int(TStatsForm::Last12Months) << u"2026-01"_s << u"2026-12"_s;
    QTest::newRow("24 months of a log that ended months ago")
        << QDate(2027, 5, 3) << int(TStatsForm::Last24Months) << u"2025-11"_s << u"2026-12"_s;
    QTest::newRow("whole log that ended months ago")
        << QDate(2027, 5, 3) << int(TStatsForm::WholeLog) << u"2025-11"_s << u"2026-12"_s;
    // A clock earlier than the last session does not cut the period short: it still ends in
    // December.
    QTest::newRow("clock behind the log")
        << QDate(2026, 10, 1) << int(TStatsForm::Last12Months) << u"2026-01"_s << u"2026-12"_s;
}

// A log that ended before this month shows the months up to its end, not empty months since.
void TestStatsForm::periodEndsAtTheLogsLastMonth() {
    QFETCH(QDate, today);
    QFETCH(int, range);
    QFETCH(QString, first);
    QFETCH(QString, last);
    StatsFixture fixture;
    // Clock and range are set while the window is hidden, so showing it must already give the
    // right period.
    fixture.clock.SetNow(QDateTime(today, QTime(12, 0)));
    fixture.stats->RangeBox().setCurrentIndex(range);
    fixture.stats->show();
    const QTableWidget& table = fixture.stats->MonthTable();
    QCOMPARE(table.item(0, 0)->text(), first);
    QCOMPARE(table.item(table.rowCount() - 1, 0)->text(), last);
    QVERIFY(fixture.stats->EmptyNote().isHidden());
}

// December 2026 until the 24th at 10:15 (23.43 of its 31 days), carried to its end: all ids, one
// id's billing month, and the selection counted alone.
void TestStatsForm::projectsTheMonthRunning() {
    // The factor is the month's length over the time gone: 31 / 23.43 = 1.323. It turns 3.00 into
    // 3.97 and 30 minutes into 00:39:42.
    StatsFixture fixture;
    fixture.stats->show();
    QCOMPARE(fixture.stats->Outlook().text(),
             u"At its rate so far, the month to 2026-12-31 comes to 03.97 and 00:39:42 online."_s);
    fixture.stats->IdBox().setCurrentIndex(fixture.stats->IdBox().findText(u"NET"_s));
    // NET's month runs from 15 December to 14 January, so only 9.43 of its 31 days are gone. The
    // factor 3.288 turns 2.00 into 6.58 and 20 minutes into 01:05:46.
    QTRY_COMPARE(
        fixture.stats->Outlook().text(),
        u"At its rate so far, the month to 2027-01-14 comes to 06.58 and 01:05:46 online."_s);
    // By February the log's last month is over, so there is nothing to project. The choice in the
    // box after the clock has moved makes the window count again.
    fixture.clock.SetNow(QDateTime(QDate(2027, 2, 1), QTime(9, 0)));
    fixture.stats->IdBox().setCurrentIndex(0);
    QTRY_VERIFY(fixture.stats->Outlook().isHidden());
}

void TestStatsForm::saysWhenThePeriodHasNoSessions() {
    StatsFixture fixture;
    fixture.stats->show();
    // Of rows 0 and 1 only row 0 is OLD's, and November 2025 lies before the twelve months shown.
    // Selection and id together therefore leave no session.
    fixture.Select({0, 1});
    fixture.stats->IdBox().setCurrentIndex(fixture.stats->IdBox().findText(u"OLD"_s));
    QTRY_VERIFY(fixture.stats->EmptyNote().isVisible());
    QCOMPARE(fixture.stats->EmptyNote().text(), u"No sessions in this period"_s);
    // Without a selection the whole log counts again, and OLD's session of 20 December fills the
    // period.
    fixture.Select({});
    QTRY_VERIFY(fixture.stats->EmptyNote().isHidden());
}

void TestStatsForm::timeOnlineInHours() {
    StatsFixture fixture;
    fixture.stats->show();
    fixture.stats->MeasureBox().setCurrentIndex(1);
    const MonthChartModel& chart = fixture.stats->ChartView().Chart();
    QCOMPARE(chart.title, u"Time online per month"_s);
    QCOMPARE(chart.partNames, QStringList{u"Time online"_s});
    // Minutes become fractions of an hour: 30 give 0.5, 90 give 1.5, and December's 20 + 10 give
    // 0.5.
    QCOMPARE(Part(chart, 0).mid(9), (QList<double>{0.5, 1.5, 0.5}));
    QCOMPARE(chart.valueTitle, u"Hours"_s);
    QCOMPARE(chart.valueLabels, (QStringList{u"0.0"_s, u"0.5"_s, u"1.0"_s, u"1.5"_s}));
    // With a single part there is nothing for a legend to tell apart; the cost chart, with two,
    // shows one.
    QVERIFY(!chart.legendShown);
}

void TestStatsForm::oneIdInItsBillingMonths() {
    StatsFixture fixture;
    fixture.stats->show();
    QComboBox& ids = fixture.stats->IdBox();
    // The entry for all ids, then NET and OLD.
    QCOMPARE(ids.count(), 3);
    ids.setCurrentIndex(ids.findText(u"NET"_s));
    const QTableWidget& table = fixture.stats->MonthTable();
    // The seventh column is there because NET has a free allowance; the table for all ids has six.
    QCOMPARE(table.horizontalHeaderItem(6)->text(), u"Free time left"_s);
    // The session of 10 October belongs to the billing month from 15 September, so the one from 15
    // October is empty and keeps its full hour. November's 90 minutes use the hour up, and
    // December's 20 leave 00:40:00.
    QCOMPARE(TableRows(table).mid(table.rowCount() - 3),
             (QStringList{u"2026-10-15 0 00:00:00 00.00 00.00 00.00 01:00:00"_s,
                          u"2026-11-15 1 01:30:00 09.00 03.00 12.00 00:00:00"_s,
                          u"2026-12-15 1 00:20:00 02.00 00.00 02.00 00:40:00"_s}));
    QCOMPARE(fixture.stats->ChartView().Chart().title, u"Cost per month of NET"_s);
    QCOMPARE(fixture.stats->Note().text(), u"The billing months of NET begin on day 15."_s);
}

void TestStatsForm::followsTheSelection() {
    StatsFixture fixture;
    fixture.stats->RangeBox().setCurrentIndex(TStatsForm::WholeLog);
    fixture.stats->show();
    fixture.Select({2, 4});
    // Waiting for the month count first makes sure that the table read next is the recounted one.
    // Even with the whole log chosen, the period shrinks to the months of the selected entries.
    QTRY_COMPARE(fixture.stats->MonthsShown().size(), size_t(2));
    QCOMPARE(TableRows(fixture.stats->MonthTable()),
             (QStringList{u"2026-11 1 01:30:00 09.00 03.00 12.00"_s,
                          u"2026-12 1 00:10:00 01.00 00.00 01.00"_s}));
    QCOMPARE(fixture.stats->Note().text(), u"Only the 2 selected entries are counted."_s);
    // A single selected row does not narrow the count: all 14 months return and the note goes.
    fixture.Select({1});
    QTRY_COMPARE(fixture.stats->MonthsShown().size(), size_t(14));
    QVERIFY(fixture.stats->Note().isHidden());
}

void TestStatsForm::followsTheLogWhileShown() {
    StatsFixture fixture;
    fixture.stats->show();
    const QString added = LogLine(u"12/22/26"_s, u"09:00"_s, u"Old"_s, u"00:10:00"_s, u"00.00"_s,
                                  u"00.00"_s, {}, u"OLD"_s);
    // The added line carries no costs; RecostFrom prices it at 10 minutes × 0.10 = 1.00, which
    // takes December from 3.00 to 4.00.
    fixture.store.RecostFrom(fixture.store.InsertLogRecord(-1, added));
    QTRY_COMPARE(TableRow(fixture.stats->MonthTable(), 11).join(u' '),
                 u"2026-12 3 00:40:00 04.00 00.00 04.00"_s);
    // These are the fixture's five records and the one added. An empty log still gives one row,
    // for the clock's month.
    fixture.store.DeleteRecords({0, 1, 2, 3, 4, 5});
    QTRY_COMPARE(TableRows(fixture.stats->MonthTable()),
                 QStringList{u"2026-12 0 00:00:00 00.00 00.00 00.00"_s});
}

void TestStatsForm::countsAgainWhenShownAfterAChange() {
    StatsFixture fixture;
    fixture.stats->show();
    fixture.stats->hide();
    const QString added = LogLine(u"12/23/26"_s, u"09:00"_s, u"Old"_s, u"00:10:00"_s, u"00.00"_s,
                                  u"00.00"_s, {}, u"OLD"_s);
    fixture.store.RecostFrom(fixture.store.InsertLogRecord(-1, added));
    // Gives a recount a chance to run. The hidden window must still hold its old two sessions
    // afterwards.
    QCoreApplication::processEvents();
    QCOMPARE(fixture.stats->MonthsShown().back().sessions, 2);
    fixture.stats->show();
    // Read without waiting, so show has to bring the figures up to date before it returns.
    QCOMPARE(fixture.stats->MonthsShown().back().sessions, 3);
}

void TestStatsForm::copyPutsTheTableOnTheClipboard() {
    StatsFixture fixture;
    fixture.stats->show();
    fixture.stats->IdBox().setCurrentIndex(fixture.stats->IdBox().findText(u"OLD"_s));
    fixture.stats->RangeBox().setCurrentIndex(TStatsForm::WholeLog);
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"CopyButton"_s), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    // A header, 14 months and the empty piece after the last line break make 16.
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines.at(0), u"Month\tSessions\tTime online\tTelecom\tService\tTotal"_s);
    // With an id chosen, months are written with their first day, which is the 1st for OLD. OLD
    // has no allowance, so there is no column for free time.
    QCOMPARE(lines.at(1), u"2025-11-01\t1\t00:30:00\t03.00\t00.00\t03.00"_s);
    QCOMPARE(lines.at(14), u"2026-12-01\t1\t00:10:00\t01.00\t00.00\t01.00"_s);
    QCOMPARE(lines.at(15), QString());
}

void TestStatsForm::saveChart_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("begins");
    QTest::newRow("png") << u"chart.png"_s << u"chart.png"_s << QByteArray("\x89PNG");
    QTest::newRow("svg") << u"chart.svg"_s << u"chart.svg"_s << QByteArray("<?xml");
    // The ending is added to the name, not put in place of the old one.
    QTest::newRow("another ending becomes png")
        << u"chart.jpg"_s << u"chart.jpg.png"_s << QByteArray("\x89PNG");
    QTest::newRow("cancel") << QString() << QString() << QByteArray();
}

void TestStatsForm::saveChart() {
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, begins);
    StatsFixture fixture;
    fixture.stats->show();
    // An empty name stands for a cancelled dialog; other names become paths in the fixture's home,
    // where the file is looked for below.
    fixture.files.SetNextFileName(answer.isEmpty() ? QString() : fixture.home.Path(answer));
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"SaveButton"_s), Qt::LeftButton);
    QCOMPARE(fixture.files.shown.size(), 1);
    QVERIFY(fixture.files.shown.at(0).save);
    QCOMPARE(fixture.files.shown.at(0).request.filter, u"PNG Images (*.png);;SVG Images (*.svg)"_s);
    QVERIFY(fixture.prompts.errors.isEmpty());
    // After a cancel there is no file to open; that the dialog came once and no error was shown is
    // already checked.
    if (written.isEmpty()) {
        return;
    }
    QFile file(fixture.home.Path(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(begins));
}

void TestStatsForm::darkPaletteDrawsADarkChart() {
    StatsFixture fixture;
    fixture.stats->show();
    QVERIFY(!fixture.stats->ChartView().Chart().dark);
    QPalette dark = fixture.stats->palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    // Qt sends the palette change to the widget within setPalette, so the chart must have switched
    // by the next line, without a recount.
    fixture.stats->setPalette(dark);
    QVERIFY(fixture.stats->ChartView().Chart().dark);
}

void TestStatsForm::helpOpensItsTopic() {
    StatsFixture fixture;
    fixture.stats->show();
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"HelpBtn"_s), Qt::LeftButton);
    fixture.stats->activateWindow();
    // Shortcuts work only in the active window, so F1 waits for that. The button and the key must
    // ask for the same topic, hence the two equal entries.
    QVERIFY(QTest::qWaitForWindowActive(fixture.stats.get()));
    QTest::keyClick(fixture.stats.get(), Qt::Key_F1);
    QCOMPARE(fixture.help.contexts, (QList<int>{81, 81}));
}

void TestStatsForm::keysCloseTheWindow_data() {
    // Key and modifiers travel as int and are cast back to their Qt types when the key is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

// From the id box too, which has the focus after a choice.
void TestStatsForm::keysCloseTheWindow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    StatsFixture fixture;
    fixture.stats->show();
    fixture.stats->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.stats.get()));
    fixture.stats->IdBox().setFocus();
    // The key goes to the box itself, so the box must not keep Escape or Ctrl+W from the window.
    QTest::keyClick(&fixture.stats->IdBox(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The fixture owns the window and still asks it here, so closing must hide it and not delete
    // it.
    QTRY_VERIFY(fixture.stats->isHidden());
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestStatsForm)
#include "test_statsform.moc"

#include "MainWindowFixture.h"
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

namespace {

// NET: a free hour in each billing month from the 15th. OLD: calendar months, no allowance.
const QStringList Tariffs{ServiceLine(u"Net"_s, u"NET"_s, u"000.1000"_s, u"000.1000"_s,
                                      {{ServiceField::FreeAllowance, u"1"_s},
                                       {ServiceField::FreeTime, u"001:00"_s},
                                       {ServiceField::MonthStart, u"15"_s}}),
                          ServiceLine(u"Old"_s, u"OLD"_s, u"000.1000"_s, u"000.0000"_s)};

// Sessions in November 2025 and in October to December 2026; the clock stands at 24 December
// 2026.
const QStringList Log{LogLine(u"11/20/25"_s, u"10:00"_s, u"Old"_s, u"00:30:00"_s, u"03.00"_s,
                              u"00.00"_s, {}, u"OLD"_s),
                      LogLine(u"10/10/26"_s, u"10:00"_s, u"Net"_s, u"00:30:00"_s, u"03.00"_s,
                              u"00.00"_s, {}, u"NET"_s),
                      LogLine(u"11/20/26"_s, u"10:00"_s, u"Net"_s, u"01:30:00"_s, u"09.00"_s,
                              u"03.00"_s, {}, u"NET"_s),
                      LogLine(u"12/16/26"_s, u"10:00"_s, u"Net"_s, u"00:20:00"_s, u"02.00"_s,
                              u"00.00"_s, {}, u"NET"_s),
                      LogLine(u"12/20/26"_s, u"10:00"_s, u"Old"_s, u"00:10:00"_s, u"01.00"_s,
                              u"00.00"_s, {}, u"OLD"_s)};

QStringList TableRow(const QTableWidget& table, int row) {
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        texts.append(table.item(row, column)->text());
    }
    return texts;
}

QStringList TableRows(const QTableWidget& table) {
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        rows.append(TableRow(table, row).join(u' '));
    }
    return rows;
}

// One part of every bar, month by month.
QList<double> Part(const MonthChartModel& chart, int part) {
    QList<double> values;
    for (const ChartBar& bar : chart.bars) {
        values.append(bar.parts.at(part));
    }
    return values;
}

struct StatsFixture : MainWindowFixture {
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TStatsForm> stats;

    StatsFixture() {
        for (const QString& line : Tariffs) {
            services.Add(line);
        }
        WriteLog(Log);
        main = MakeForm();
        stats = std::make_unique<TStatsForm>(StatsSources{store, services, *main->LogList().model(),
                                                          *main->LogList().selectionModel(), clock},
                                             files, prompts, help);
    }

    void Select(const QList<int>& rows) {
        QItemSelectionModel& selection = *main->LogList().selectionModel();
        selection.clearSelection();
        for (const int row : rows) {
            selection.select(main->LogList().model()->index(row, 0), QItemSelectionModel::Select);
        }
    }
};

} // namespace

class TestStatsForm : public QObject {
    Q_OBJECT

private slots:
    void chartAndTableOfTheLastMonths();
    void rangeChoosesTheMonths_data();
    void rangeChoosesTheMonths();
    void periodEndsAtTheLogsLastMonth_data();
    void periodEndsAtTheLogsLastMonth();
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
    void compareAddsTheOtherTariffFile();
    void compareSumsUpRecordsWithoutATariffAtTheirTime();
};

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
    QCOMPARE(Part(chart, 0).mid(9), (QList<double>{3.0, 9.0, 3.0}));
    QCOMPARE(Part(chart, 1).mid(9), (QList<double>{0.0, 3.0, 0.0}));
    QCOMPARE(chart.valueTitle, u"Cost"_s);
    QCOMPARE(chart.valueLabels, (QStringList{u"0.00"_s, u"5.00"_s, u"10.00"_s, u"15.00"_s}));
    QVERIFY(chart.labelsUpright);
    QVERIFY(chart.legendShown);
    QVERIFY(!chart.comparison);
    QVERIFY(fixture.stats->Note().isHidden());
}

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
    fixture.clock.SetNow(QDateTime(today, QTime(12, 0)));
    fixture.stats->RangeBox().setCurrentIndex(range);
    fixture.stats->show();
    const QTableWidget& table = fixture.stats->MonthTable();
    QCOMPARE(table.item(0, 0)->text(), first);
    QCOMPARE(table.item(table.rowCount() - 1, 0)->text(), last);
    QVERIFY(fixture.stats->EmptyNote().isHidden());
}

void TestStatsForm::saysWhenThePeriodHasNoSessions() {
    StatsFixture fixture;
    fixture.stats->show();
    fixture.Select({0, 1});
    fixture.stats->IdBox().setCurrentIndex(fixture.stats->IdBox().findText(u"OLD"_s));
    QTRY_VERIFY(fixture.stats->EmptyNote().isVisible());
    QCOMPARE(fixture.stats->EmptyNote().text(), u"No sessions in this period"_s);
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
    QCOMPARE(Part(chart, 0).mid(9), (QList<double>{0.5, 1.5, 0.5}));
    QCOMPARE(chart.valueTitle, u"Hours"_s);
    QCOMPARE(chart.valueLabels, (QStringList{u"0.0"_s, u"0.5"_s, u"1.0"_s, u"1.5"_s}));
    QVERIFY(!chart.legendShown);
}

void TestStatsForm::oneIdInItsBillingMonths() {
    StatsFixture fixture;
    fixture.stats->show();
    QComboBox& ids = fixture.stats->IdBox();
    QCOMPARE(ids.count(), 3);
    ids.setCurrentIndex(ids.findText(u"NET"_s));
    const QTableWidget& table = fixture.stats->MonthTable();
    QCOMPARE(table.horizontalHeaderItem(6)->text(), u"Free time left"_s);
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
    QTRY_COMPARE(fixture.stats->MonthsShown().size(), size_t(2));
    QCOMPARE(TableRows(fixture.stats->MonthTable()),
             (QStringList{u"2026-11 1 01:30:00 09.00 03.00 12.00"_s,
                          u"2026-12 1 00:10:00 01.00 00.00 01.00"_s}));
    QCOMPARE(fixture.stats->Note().text(), u"Only the 2 selected entries are counted."_s);
    fixture.Select({1});
    QTRY_COMPARE(fixture.stats->MonthsShown().size(), size_t(14));
    QVERIFY(fixture.stats->Note().isHidden());
}

void TestStatsForm::followsTheLogWhileShown() {
    StatsFixture fixture;
    fixture.stats->show();
    const QString added = LogLine(u"12/22/26"_s, u"09:00"_s, u"Old"_s, u"00:10:00"_s, u"00.00"_s,
                                  u"00.00"_s, {}, u"OLD"_s);
    fixture.store.RecostFrom(fixture.store.InsertLogRecord(-1, added));
    QTRY_COMPARE(TableRow(fixture.stats->MonthTable(), 11).join(u' '),
                 u"2026-12 3 00:40:00 04.00 00.00 04.00"_s);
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
    QCoreApplication::processEvents();
    QCOMPARE(fixture.stats->MonthsShown().back().sessions, 2);
    fixture.stats->show();
    QCOMPARE(fixture.stats->MonthsShown().back().sessions, 3);
}

void TestStatsForm::copyPutsTheTableOnTheClipboard() {
    StatsFixture fixture;
    fixture.stats->show();
    fixture.stats->IdBox().setCurrentIndex(fixture.stats->IdBox().findText(u"OLD"_s));
    fixture.stats->RangeBox().setCurrentIndex(TStatsForm::WholeLog);
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"CopyButton"_s), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines.at(0), u"Month\tSessions\tTime online\tTelecom\tService\tTotal"_s);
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
    fixture.files.SetNextFileName(answer.isEmpty() ? QString() : fixture.home.Path(answer));
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"SaveButton"_s), Qt::LeftButton);
    QCOMPARE(fixture.files.shown.size(), 1);
    QVERIFY(fixture.files.shown.at(0).save);
    QCOMPARE(fixture.files.shown.at(0).request.filter, u"PNG Images (*.png);;SVG Images (*.svg)"_s);
    QVERIFY(fixture.prompts.errors.isEmpty());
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
    fixture.stats->setPalette(dark);
    QVERIFY(fixture.stats->ChartView().Chart().dark);
}

void TestStatsForm::helpOpensItsTopic() {
    StatsFixture fixture;
    fixture.stats->show();
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"HelpBtn"_s), Qt::LeftButton);
    fixture.stats->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.stats.get()));
    QTest::keyClick(fixture.stats.get(), Qt::Key_F1);
    QCOMPARE(fixture.help.contexts, (QList<int>{81, 81}));
}

void TestStatsForm::keysCloseTheWindow_data() {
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
    QTest::keyClick(&fixture.stats->IdBox(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(fixture.stats->isHidden());
}

// Under a file with 0.50 a call for NET and no tariff of OLD, the three months of NET sessions
// would have cost 15.50 less; OLD's two sessions are left out of both sides.
void TestStatsForm::compareAddsTheOtherTariffFile() {
    StatsFixture fixture;
    fixture.home.Write(u"other.sdf"_s,
                       (ServiceLine(u"Net"_s, u"NET"_s, u"000.5000"_s, u"000.0000"_s,
                                    {{ServiceField::TelecomBasis, u"3"_s}}) +
                        u"\r\n"_s)
                           .toUtf8());
    fixture.stats->show();
    fixture.files.SetNextFileName(fixture.home.Path(u"other.sdf"_s));
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"CompareButton"_s), Qt::LeftButton);
    QVERIFY(fixture.prompts.errors.isEmpty());
    QVERIFY(!fixture.files.shown.at(0).save);
    const QTableWidget& table = fixture.stats->MonthTable();
    QCOMPARE(table.horizontalHeaderItem(6)->text(), u"Under other.sdf"_s);
    QCOMPARE(TableRow(table, 0).join(u' '), u"2026-01 0 00:00:00 00.00 00.00 00.00 00.00 00.00"_s);
    QCOMPARE(TableRow(table, 10).join(u' '),
             u"2026-11 1 01:30:00 09.00 03.00 12.00 00.50 -11.50"_s);
    QCOMPARE(TableRow(table, 11).join(u' '),
             u"2026-12 2 00:30:00 03.00 00.00 03.00 00.50 -01.50"_s);
    QCOMPARE(fixture.stats->Note().text(),
             u"Under other.sdf these months would have cost 15.50 less. other.sdf has no tariff "
             "of OLD: 2 entries left out of the comparison."_s);
    const std::optional<ChartLine>& line = fixture.stats->ChartView().Chart().comparison;
    QVERIFY(line);
    QCOMPARE(line->name, u"Under other.sdf"_s);
    QCOMPARE(line->values.size(), 12);
    QCOMPARE(line->values.at(11), 0.5);
    // Hours are not compared.
    fixture.stats->MeasureBox().setCurrentIndex(1);
    QVERIFY(!fixture.stats->ChartView().Chart().comparison);
    fixture.stats->MeasureBox().setCurrentIndex(0);
    // The comparison follows the log.
    fixture.store.InsertLogRecord(-1, LogLine(u"12/22/26"_s, u"10:00"_s, u"Net"_s, u"00:10:00"_s,
                                              u"01.00"_s, u"00.00"_s, {}, u"NET"_s));
    QTRY_COMPARE(TableRow(table, 11).join(u' '),
                 u"2026-12 3 00:40:00 04.00 00.00 04.00 01.00 -02.00"_s);
}

// Under a file whose NET tariff is valid on weekdays alone, the Saturday sessions are left out:
// the note says so once, and no box asks for an OK for each, neither at the comparison nor when
// the log changes or the window is shown again.
void TestStatsForm::compareSumsUpRecordsWithoutATariffAtTheirTime() {
    StatsFixture fixture;
    fixture.home.Write(u"weekdays.sdf"_s,
                       (ServiceLine(u"Net"_s, u"NET"_s, u"000.1000"_s, u"000.0000"_s,
                                    {{ServiceField::Sat, u"0"_s}, {ServiceField::Sun, u"0"_s}}) +
                        u"\r\n"_s + Tariffs.at(1) + u"\r\n"_s)
                           .toUtf8());
    fixture.stats->show();
    fixture.files.SetNextFileName(fixture.home.Path(u"weekdays.sdf"_s));
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"CompareButton"_s), Qt::LeftButton);
    QCOMPARE(fixture.prompts.warnings, QStringList());
    QCOMPARE(
        fixture.stats->Note().text(),
        u"Under weekdays.sdf these months would have cost 03.00 less. 1 record has no tariff of "
        "NET at its time; it is left out of both sides."_s);
    // Saturday 19 December, as a session's end logs it.
    fixture.store.RecostFrom(fixture.store.InsertLogRecord(
        -1, LogLine(u"12/19/26"_s, u"10:00"_s, u"Net"_s, u"00:10:00"_s, u"01.00"_s, u"00.00"_s, {},
                    u"NET"_s)));
    QTRY_VERIFY(fixture.stats->Note().text().contains(
        u"2 records have no tariff of NET at their time; they are left out of both sides."_s));
    fixture.stats->hide();
    fixture.store.RecostFrom(fixture.store.InsertLogRecord(
        -1, LogLine(u"12/20/26"_s, u"11:00"_s, u"Net"_s, u"00:10:00"_s, u"01.00"_s, u"00.00"_s, {},
                    u"NET"_s)));
    fixture.stats->show();
    QVERIFY(fixture.stats->Note().text().contains(u"3 records have no tariff of NET"_s));
    QCOMPARE(fixture.prompts.warnings, QStringList());
}

QTEST_MAIN(TestStatsForm)
#include "test_statsform.moc"

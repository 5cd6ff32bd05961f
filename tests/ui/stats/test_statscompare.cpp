#include "StatsFixture.h"
#include "ui/stats/MonthChartView.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The Statistics window's comparison with another tariff file.
class TestStatsCompare : public QObject {
    Q_OBJECT

private slots:
    void compareAddsTheOtherTariffFile();
    void compareSumsUpRecordsWithoutATariffAtTheirTime();
    void compareCountsWhileTheWindowRuns();
    void closesWhileCounting();
};

// Under a file with 0.50 a call for NET and no tariff of OLD, the three months of NET sessions
// would have cost 15.50 less; OLD's two sessions are left out of both sides.
void TestStatsCompare::compareAddsTheOtherTariffFile() {
    StatsFixture fixture;
    fixture.WriteOther();
    fixture.stats->show();
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"CompareButton"_s), Qt::LeftButton);
    QVERIFY(fixture.CountEnds());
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
void TestStatsCompare::compareSumsUpRecordsWithoutATariffAtTheirTime() {
    StatsFixture fixture;
    fixture.home.Write(u"weekdays.sdf"_s,
                       (ServiceLine(u"Net"_s, u"NET"_s, u"000.1000"_s, u"000.0000"_s,
                                    {{ServiceField::Sat, u"0"_s}, {ServiceField::Sun, u"0"_s}}) +
                        u"\r\n"_s + Tariffs.at(1) + u"\r\n"_s)
                           .toUtf8());
    fixture.stats->show();
    fixture.files.SetNextFileName(fixture.home.Path(u"weekdays.sdf"_s));
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"CompareButton"_s), Qt::LeftButton);
    QVERIFY(fixture.CountEnds());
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
    QVERIFY(fixture.CountEnds());
    QVERIFY(fixture.stats->Note().text().contains(u"3 records have no tariff of NET"_s));
    QCOMPARE(fixture.prompts.warnings, QStringList());
}

// The click returns before the figures: the window shows its table without them and says that it
// counts, its timers fire meanwhile, and a change of the log that comes in the meantime is
// counted afresh, the figures of the count before it never shown.
void TestStatsCompare::compareCountsWhileTheWindowRuns() {
    StatsFixture fixture;
    fixture.WriteOther();
    fixture.stats->show();
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"CompareButton"_s), Qt::LeftButton);
    QVERIFY(fixture.stats->Counting());
    const QTableWidget& table = fixture.stats->MonthTable();
    QCOMPARE(table.columnCount(), 6);
    QCOMPARE(fixture.stats->Note().text(), u"Counting under other.sdf..."_s);
    fixture.store.InsertLogRecord(-1, LogLine(u"12/22/26"_s, u"10:00"_s, u"Net"_s, u"00:10:00"_s,
                                              u"01.00"_s, u"00.00"_s, {}, u"NET"_s));
    fixture.stats->Refresh();
    bool firedWhileCounting = false;
    QTimer::singleShot(0, fixture.stats.get(),
                       [&] { firedWhileCounting = fixture.stats->Counting(); });
    QSignalSpy ended(fixture.stats.get(), &TStatsForm::CountFinished);
    QVERIFY(ended.wait());
    QVERIFY(firedWhileCounting);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(TableRow(table, 11).join(u' '),
             u"2026-12 3 00:40:00 04.00 00.00 04.00 01.00 -02.00"_s);
    QCOMPARE(fixture.stats->Note().text(),
             u"Under other.sdf these months would have cost 16.00 less. other.sdf has no tariff "
             "of OLD: 2 entries left out of the comparison."_s);
}

// Closed and destroyed while its comparison is counted, the window waits for the count and
// nothing of it is shown or left.
void TestStatsCompare::closesWhileCounting() {
    StatsFixture fixture;
    fixture.WriteOther();
    fixture.stats->show();
    QTest::mouseClick(fixture.stats->findChild<QPushButton*>(u"CompareButton"_s), Qt::LeftButton);
    QVERIFY(fixture.stats->Counting());
    fixture.stats->close();
    fixture.stats.reset();
    QTest::qWait(0);
    QVERIFY(fixture.prompts.errors.isEmpty());
}

QTEST_MAIN(TestStatsCompare)
#include "test_statscompare.moc"

/*
 * These tests drive the Statistics window over a small log and its volume file, and check the
 * month table, the chart and the window of a month's days. Changes go in through the fixture's
 * store, and results are read back from the widgets as rows of text. After a change to the store
 * the checks wait with QTRY_COMPARE, which runs the event loop until the widgets have caught up.
 */
#include "StatsFixture.h"
#include "ui/stats/MonthChartView.h"
#include "ui/stats/TMonthDays.h"
#include "ui/stats/TStatsForm.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// The Statistics window's bytes per month and the days of a month.

namespace {

// Joins five tab-separated fields, with the time fixed at 10:00 and both counts in plain bytes.
QString Volume(const QString& date, const QString& id, quint64 received, quint64 sent) {
    return QStringList{date, u"10:00"_s, id, QString::number(received), QString::number(sent)}.join(
        u'\t');
}

// The volumes of the sessions of October to December 2026; November 2025 has none.
const QStringList Volumes{Volume(u"10/10/26"_s, u"NET"_s, 1u << 20, 1u << 10),
                          Volume(u"11/20/26"_s, u"NET"_s, 3u << 29, 1u << 20),
                          Volume(u"12/16/26"_s, u"NET"_s, 3u << 19, 512),
                          Volume(u"12/20/26"_s, u"OLD"_s, 1u << 19, 512)};

} // namespace

class TestStatsVolume : public QObject {
    Q_OBJECT

private slots:
    // Each row: the volume file, the id chosen, and the table's last two months.
    void tableShowsTheBytesWhereTheLogHasThem_data() {
        QTest::addColumn<QStringList>("volumes");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("lastMonths");
        QTest::newRow("no volume file") << QStringList{} << QString()
                                        << QStringList{u"2026-11 1 01:30:00 09.00 03.00 12.00"_s,
                                                       u"2026-12 2 00:30:00 03.00 00.00 03.00"_s};
        // December adds both ids: 1.5 MiB and 512 KiB received make 2.0 MiB, and 512 B sent twice
        // makes 1.0 KiB.
        QTest::newRow("calendar months")
            << Volumes << QString()
            << QStringList{u"2026-11 1 01:30:00 09.00 03.00 12.00 1.5 GiB 1.0 MiB"_s,
                           u"2026-12 2 00:30:00 03.00 00.00 03.00 2.0 MiB 1.0 KiB"_s};
        // With NET chosen the months run from the 15th, and the session of 12/20 under OLD drops
        // out, which leaves one session of 20 minutes and 1.5 MiB.
        QTest::newRow("billing months")
            << Volumes << u"NET"_s
            << QStringList{u"2026-11-15 1 01:30:00 09.00 03.00 12.00 1.5 GiB 1.0 MiB 00:00:00"_s,
                           u"2026-12-15 1 00:20:00 02.00 00.00 02.00 1.5 MiB 512 B 00:40:00"_s};
    }
    void tableShowsTheBytesWhereTheLogHasThem() {
        QFETCH(QStringList, volumes);
        QFETCH(QString, id);
        QFETCH(QStringList, lastMonths);
        StatsFixture fixture(volumes);
        fixture.stats->show();
        fixture.stats->IdBox().setCurrentIndex(fixture.stats->IdBox().findData(id));
        const QTableWidget& table = fixture.stats->MonthTable();
        // Only the last two rows are compared, so the earlier months are left open here.
        QCOMPARE(TableRows(table).mid(table.rowCount() - 2), lastMonths);
        QCOMPARE(fixture.stats->MeasureBox().count(), volumes.isEmpty() ? 2 : 3);
        if (!volumes.isEmpty()) {
            // Column 6 exists only with volumes; without them the table ends at column 5 and the
            // header item would be null.
            QCOMPARE(table.horizontalHeaderItem(6)->text(), u"Received"_s);
            // The second row from the end is November in both cases. The cell rounds to 1.5 GiB,
            // while the tooltip keeps the exact count, 3 * 2^29.
            QCOMPARE(table.item(table.rowCount() - 2, 6)->toolTip(), u"1610612736 bytes"_s);
        }
    }

    void chartShowsTheBytes() {
        StatsFixture fixture(Volumes);
        fixture.stats->show();
        fixture.stats->MeasureBox().setCurrentIndex(2);
        const MonthChartModel& chart = fixture.stats->ChartView().Chart();
        QCOMPARE(chart.title, u"Data volume per month"_s);
        QCOMPARE(chart.partNames, (QStringList{u"Received"_s, u"Sent"_s}));
        QCOMPARE(chart.valueTitle, u"GiB"_s);
        // Bar 10 is November, one before December at 11. Its value is in the unit of the axis
        // title: 1610612736 / 2^30 = 1.5.
        QCOMPARE(chart.bars.at(10).parts.front(), 1.5);
    }

    // A session logged with its bytes while the window is shown, and a log with no volumes.
    void followsTheVolumesWhileShown() {
        StatsFixture fixture(Volumes);
        fixture.stats->show();
        // The line carries amounts of 00.00, so recosting its row is what lets December's cost
        // rise from 03.00 to 04.00.
        const QString added = LogLine(u"12/22/26"_s, u"09:00"_s, u"Old"_s, u"00:10:00"_s,
                                      u"00.00"_s, u"00.00"_s, {}, u"OLD"_s);
        const int row = fixture.store.InsertLogRecord(-1, added);
        fixture.store.RecostFrom(row);
        // One MiB more received takes December from 2.0 to 3.0 MiB; the sent bytes stay at 1.0
        // KiB.
        fixture.store.AddVolume(row, {1u << 20, 0});
        QTRY_COMPARE(TableRows(fixture.stats->MonthTable()).last(),
                     u"2026-12 3 00:40:00 04.00 00.00 04.00 3.0 MiB 1.0 KiB"_s);
        // The volume measure is chosen before the log is replaced, so that its entry vanishes
        // while selected and the chart must fall back to the cost.
        fixture.stats->MeasureBox().setCurrentIndex(2);
        fixture.store.NewLogFile(fixture.home.Path(u"new.bvl"_s));
        QTRY_COMPARE(fixture.stats->MeasureBox().count(), 2);
        QCOMPARE(fixture.stats->MonthTable().columnCount(), 6);
        QCOMPARE(fixture.stats->ChartView().Chart().title, u"Cost per month"_s);
    }

    // Another program wrote the volume file alone while the window is shown.
    void followsTheVolumeFileReadAgain() {
        StatsFixture fixture(Volumes);
        fixture.stats->show();
        RecordList file;
        // The new file holds one line only. The 0 B sent shows that the old volumes are replaced:
        // had OLD's line survived, 512 B would remain.
        file.Add(Volume(u"12/16/26"_s, u"NET"_s, 1u << 30, 0));
        file.SaveLines(fixture.home.Path(u"brevolnt.bvv"_s));
        fixture.store.ReloadVolumes();
        QTRY_COMPARE(TableRows(fixture.stats->MonthTable()).last(),
                     u"2026-12 2 00:30:00 03.00 00.00 03.00 1.0 GiB 0 B"_s);
    }

    // Enter on a month, the button and a double click open its days; a month without sessions
    // has none to open.
    void monthOpensItsDays_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("button") << u"button"_s;
        QTest::newRow("double click") << u"double click"_s;
    }
    void monthOpensItsDays() {
        QFETCH(QString, how);
        StatsFixture fixture(Volumes);
        fixture.stats->show();
        QTableWidget& table = fixture.stats->MonthTable();
        // Row 0 is a month without sessions, row 11 is December 2026.
        table.setCurrentCell(0, 0);
        QVERIFY(!fixture.stats->DaysButton().isEnabled());
        table.setCurrentCell(11, 0);
        QVERIFY(fixture.stats->DaysButton().isEnabled());
        if (how == u"enter") {
            QTest::keyClick(&table, Qt::Key_Return);
        } else if (how == u"button") {
            QTest::mouseClick(&fixture.stats->DaysButton(), Qt::LeftButton);
        } else {
            // The item's rectangle is in viewport coordinates, so the mouse events go to the
            // viewport and not to the table.
            const QPoint cell = table.visualItemRect(table.item(11, 1)).center();
            // The view accepts a double click only on the item pressed last, hence the plain click
            // first.
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell);
        }
        TMonthDays& days = fixture.stats->DaysWindow();
        QVERIFY(days.isVisible());
        QCOMPARE(days.windowTitle(), u"Days of 2026-12"_s);
        // The two days add up to December's row: 30 minutes, 03.00 and 2.0 MiB.
        QCOMPARE(TableRows(days.DayTable()),
                 (QStringList{u"2026-12-16 1 00:20:00 02.00 1.5 MiB 512 B"_s,
                              u"2026-12-20 1 00:10:00 01.00 512.0 KiB 512 B"_s}));
        // The days follow the log while they are shown.
        fixture.store.DeleteRecords({3});
        // Record 3 was the session of 12/16, so only the 20th stays.
        QTRY_COMPARE(TableRows(days.DayTable()),
                     QStringList{u"2026-12-20 1 00:10:00 01.00 512.0 KiB 512 B"_s});
    }
};

// The widgets need the QApplication that this main creates. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStatsVolume)
#include "test_statsvolume.moc"

/*
 * Checks where a billing month begins for a given moment and start day. A table pins down single
 * dates, and a sweep over three years compares BillingMonthStart with IsInBillingMonth, the other
 * way of deciding whether a record belongs to the month.
 */
#include "tariff/BillingMonth.h"

#include <QTest>

class TestBillingMonth : public QObject {
    Q_OBJECT

private slots:
    void billingMonthStart_data();
    void billingMonthStart();
    void startAgreesWithTheDayRuleOnEveryDay();
};

void TestBillingMonth::billingMonthStart_data() {
    QTest::addColumn<QDate>("current");
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QDate>("start");
    QTest::newRow("calendar month") << QDate(2024, 3, 10) << 1 << QDate(2024, 3, 1);
    QTest::newRow("15th before the start day") << QDate(2024, 3, 10) << 15 << QDate(2024, 2, 15);
    QTest::newRow("15th on the start day") << QDate(2024, 3, 15) << 15 << QDate(2024, 3, 15);
    // On 15 April the 31st is still to come, so the month began on 31 March. April has no 31st,
    // and the next month begins on 1 May instead, as the row below expects.
    QTest::newRow("31st in april") << QDate(2024, 4, 15) << 31 << QDate(2024, 3, 31);
    QTest::newRow("31st on 1 may") << QDate(2024, 5, 1) << 31 << QDate(2024, 5, 1);
    QTest::newRow("31st on 31 may") << QDate(2024, 5, 31) << 31 << QDate(2024, 5, 31);
    QTest::newRow("20th across the year") << QDate(2024, 1, 5) << 20 << QDate(2023, 12, 20);
    // February 2024 ends on the 29th, so a start day of 30 moves to 1 March.
    QTest::newRow("30th after february") << QDate(2024, 3, 15) << 30 << QDate(2024, 3, 1);
    QTest::newRow("30th in leap february") << QDate(2024, 2, 29) << 30 << QDate(2024, 1, 30);
    QTest::newRow("29th after leap february") << QDate(2024, 3, 28) << 29 << QDate(2024, 2, 29);
    QTest::newRow("29th after common february") << QDate(2023, 3, 28) << 29 << QDate(2023, 3, 1);
    // A start day outside 1 to 31 falls back to the 1st.
    QTest::newRow("start day 0 is calendar") << QDate(2024, 3, 10) << 0 << QDate(2024, 3, 1);
    QTest::newRow("start day 32 is calendar") << QDate(2024, 3, 10) << 32 << QDate(2024, 3, 1);
}

void TestBillingMonth::billingMonthStart() {
    QFETCH(QDate, current);
    QFETCH(int, startDay);
    QFETCH(QDate, start);
    // Noon goes in and midnight must come out: the start is the first moment of its day, not the
    // same time on another day.
    const Moment found = BillingMonthStart(Moment{current, QTime(12, 0)}, startDay);
    QCOMPARE(found.date, start);
    QCOMPARE(found.time, QTime(0, 0));
}

// The log store counts a billing month by its first moment; the allowance counts it by the day
// rule. Both must pick the same records for every moment of three years and every start day.
void TestBillingMonth::startAgreesWithTheDayRuleOnEveryDay() {
    // 0 and 32 take the fallback to the 1st, and 29 to 31 are missing from some months.
    const QList<int> startDays{0, 1, 15, 20, 28, 29, 30, 31, 32};
    const QList<QTime> recordTimes{QTime(0, 0), QTime(11, 59, 59), QTime(12, 0), QTime(23, 59)};
    qint64 compared = 0;
    for (QDate day(2023, 1, 1); day <= QDate(2025, 12, 31); day = day.addDays(1)) {
        const Moment current{day, QTime(12, 0)};
        for (const int startDay : startDays) {
            const Moment start = BillingMonthStart(current, startDay);
            // The recost of a change looks no further than the longest billing month after it.
            QVERIFY(start.date.daysTo(day) < LongestBillingMonthDays);
            // 70 days are more than any two calendar months in a row, so the records lie on both
            // sides of the start.
            for (QDate recordDay = day.addDays(-70); recordDay <= day;
                 recordDay = recordDay.addDays(1)) {
                for (const QTime& time : recordTimes) {
                    const Moment record{recordDay, time};
                    // Only records before the current moment count; on the day itself that leaves
                    // 00:00 and 11:59:59.
                    if (!(record < current)) {
                        continue;
                    }
                    ++compared;
                    if (IsInBillingMonth(current, record, startDay) != (start <= record)) {
                        QFAIL(
                            qPrintable(QStringLiteral("moment %1, start day %2, record %3 %4")
                                           .arg(day.toString(Qt::ISODate))
                                           .arg(startDay)
                                           .arg(recordDay.toString(Qt::ISODate), time.toString())));
                    }
                }
            }
        }
    }
    // Guards against loops that compare next to nothing: 1096 days, 9 start days and 70 * 4 + 2
    // records each make 2781648 comparisons.
    QVERIFY(compared > 1000000);
}

QTEST_GUILESS_MAIN(TestBillingMonth)
#include "test_billing_month.moc"

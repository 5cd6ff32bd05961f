/*
 * Checks how a month's use so far becomes a forecast for the whole month, a number of days left
 * and a daily allowance, and how that allowance is put into words. Each row of the first table
 * feeds one month, one present moment and one use to all three calculations, so their results are
 * held to the same clock. The second table hands the wording its allowance directly, apart from
 * the arithmetic. The present is always passed in, so no result hangs on the day the tests run.
 */
#include "log/MonthProjection.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The one is 64 bits wide for the sake of the multiples below: 10 * GiB is more than 32 bits hold.
constexpr quint64 GiB = quint64{1} << 30;

// Without a time a date stands for its midnight, which gives the spans below their bounds: the
// start belongs to the month, the second moment is already the next one's.
Moment At(int year, int month, int day, int hour = 0, int minute = 0) {
    return Moment{QDate(year, month, day), QTime(hour, minute)};
}

// December 2026 as a calendar month: 31 days, 2 678 400 seconds.
const MonthSpan December{At(2026, 12, 1), At(2027, 1, 1)};
// NET's billing month from November 15th: 30 days.
const MonthSpan FromThe15th{At(2026, 11, 15), At(2026, 12, 15)};

} // namespace

// Qt Test runs a slot once for each row of the slot of the same name with _data added, so a pair
// must be renamed together.
class TestMonthProjection : public QObject {
    Q_OBJECT

private slots:
    void projects_data();
    void projects();
    void allowanceTexts_data();
    void allowanceTexts();
};

// The days left include the present one. With a limit not yet passed, perDay is what is left over
// those days, rounded down: (1000 - 200) / 31 = 25.8 gives 25.
void TestMonthProjection::projects_data() {
    QTest::addColumn<Moment>("start");
    QTest::addColumn<Moment>("next");
    QTest::addColumn<Moment>("present");
    QTest::addColumn<quint64>("used");
    QTest::addColumn<quint64>("limit");
    QTest::addColumn<quint64>("projected");
    QTest::addColumn<qint64>("days");
    // -1: no allowance.
    QTest::addColumn<qint64>("perDay");
    // The first day counts as a whole day gone: 2.00 by 10:00 is 62.00 by the end.
    QTest::newRow("first day") << December.start << December.next << At(2026, 12, 1, 10)
                               << quint64{200} << quint64{1000} << quint64{6200} << qint64{31}
                               << qint64{25};
    // No use projects to none, even with no time gone.
    QTest::newRow("first moment") << December.start << December.next << December.start << quint64{0}
                                  << quint64{1000} << quint64{0} << qint64{31} << qint64{32};
    // 15.5 days gone of 31.
    QTest::newRow("mid-month") << December.start << December.next << At(2026, 12, 16, 12)
                               << quint64{1000} << quint64{3000} << quint64{2000} << qint64{16}
                               << qint64{125};
    // 30.75 days gone: 3000 × 31 / 30.75 = 3024.39; all that is left is today's.
    QTest::newRow("last day") << December.start << December.next << At(2026, 12, 31, 18)
                              << quint64{3000} << quint64{3500} << quint64{3024} << qint64{1}
                              << qint64{500};
    // 1 × 31 / 2 = 15.5.
    QTest::newRow("a half rounds up")
        << December.start << December.next << At(2026, 12, 3) << quint64{1} << quint64{0}
        << quint64{16} << qint64{29} << qint64{-1};
    // 9 days gone: 1200 × 31 / 9 = 4133.3. The unsigned 1000 - 1200 must not wrap, so the
    // allowance is 0.
    QTest::newRow("limit passed") << December.start << December.next << At(2026, 12, 10)
                                  << quint64{1200} << quint64{1000} << quint64{4133} << qint64{22}
                                  << qint64{0};
    QTest::newRow("limit reached")
        << December.start << December.next << At(2026, 12, 10) << quint64{1000} << quint64{1000}
        << quint64{3444} << qint64{22} << qint64{0};
    // A limit of 0 means none is set, so there is no allowance, which differs from an allowance of
    // 0.
    QTest::newRow("no limit") << December.start << December.next << At(2026, 12, 10) << quint64{900}
                              << quint64{0} << quint64{3100} << qint64{22} << qint64{-1};
    // 5 days gone of 30: a sixth of the month. 9 GiB left over 25 days.
    QTest::newRow("billing month, bytes")
        << FromThe15th.start << FromThe15th.next << At(2026, 11, 20) << GiB << 10 * GiB << 6 * GiB
        << qint64{25} << qint64{386547056};
    // The whole month is gone, so 700 projects to itself; the days stay at 1, which keeps 300 / 1
    // defined.
    QTest::newRow("at the month's end")
        << FromThe15th.start << FromThe15th.next << FromThe15th.next << quint64{700}
        << quint64{1000} << quint64{700} << qint64{1} << qint64{300};
    // Half the range × 31 does not fit in 64 bits: the projection stops at the largest count
    // instead of wrapping.
    QTest::newRow("beyond any count")
        << December.start << December.next << At(2026, 12, 1, 1)
        << std::numeric_limits<quint64>::max() / 2 << quint64{0}
        << std::numeric_limits<quint64>::max() << qint64{31} << qint64{-1};
}

void TestMonthProjection::projects() {
    QFETCH(Moment, start);
    QFETCH(Moment, next);
    QFETCH(Moment, present);
    QFETCH(quint64, used);
    QFETCH(quint64, limit);
    QFETCH(quint64, projected);
    QFETCH(qint64, days);
    QFETCH(qint64, perDay);
    const MonthSpan month{start, next};
    QCOMPARE(ProjectedUse(used, month, present), projected);
    QCOMPARE(RemainingDays(month, present), days);
    const std::optional<quint64> allowance = DailyAllowance(used, limit, month, present);
    // Flattened to a signed number, so that no allowance (-1) and nothing left (0) stay distinct.
    QCOMPARE(allowance ? qint64(*allowance) : qint64{-1}, perDay);
}

// The flag, not an allowance of 0, selects the "reached" wording; volumes speak of a cap, money
// and time of a budget.
void TestMonthProjection::allowanceTexts_data() {
    QTest::addColumn<int>("measure");
    QTest::addColumn<quint64>("perDay");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<QString>("text");
    // 1.2 × 2^30 = 1288490188.8, rounded up to a whole byte.
    QTest::newRow("volume") << int(UseMeasure::Volume) << quint64{1288490189} << false
                            << u"1.2 GiB a day keeps you under the cap"_s;
    QTest::newRow("money") << int(UseMeasure::Money) << quint64{40} << false
                           << u"00.40 a day keeps you under the budget"_s;
    QTest::newRow("time") << int(UseMeasure::Time) << quint64{2700} << false
                          << u"00:45:00 a day keeps you under the budget"_s;
    // Rounding down can leave 0 a day while something is still left, so this is not yet a spent
    // budget.
    QTest::newRow("less than a count a day") << int(UseMeasure::Money) << quint64{0} << false
                                             << u"00.00 a day keeps you under the budget"_s;
    QTest::newRow("cap reached") << int(UseMeasure::Volume) << quint64{0} << true
                                 << u"the cap is reached"_s;
    QTest::newRow("budget spent") << int(UseMeasure::Time) << quint64{0} << true
                                  << u"the budget is spent"_s;
}

void TestMonthProjection::allowanceTexts() {
    QFETCH(int, measure);
    QFETCH(quint64, perDay);
    QFETCH(bool, reached);
    QFETCH(QString, text);
    QCOMPARE(DailyAllowanceText(UseMeasure(measure), perDay, reached), text);
}

QTEST_GUILESS_MAIN(TestMonthProjection)
#include "test_month_projection.moc"

/*
 * Checks that a recorded run of additions can be carried over to another start without making the
 * additions again. One run of 200 additions is made, with Reached told the sum after each of them;
 * MovedTo then either gives a run for a new start or refuses. Where it gives one, the same
 * additions made one by one from that start decide whether its end is right. The ends are compared
 * exactly, since each addition may round and a close result would still be a wrong one.
 */
#include "log/SumRun.h"
#include "log/Totals.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int Additions = 200;
constexpr int MovedStarts = 300;

// bounded leaves out its upper end, so high + 1 lets high itself come up: 0 and 200 give 0.00 to
// 2.00.
long double Hundredths(QRandomGenerator& random, int low, int high) {
    return static_cast<long double>(random.bounded(low, high + 1)) / 100;
}

} // namespace

class TestSumRun : public QObject {
    Q_OBJECT

private slots:
    void movedRunEndsWhereItsAdditionsEnd_data();
    void movedRunEndsWhereItsAdditionsEnd();
};

void TestSumRun::movedRunEndsWhereItsAdditionsEnd_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("firstAmount");
    QTest::addColumn<int>("amountLow");
    QTest::addColumn<int>("amountHigh");
    QTest::addColumn<int>("moveLow");
    QTest::addColumn<int>("moveHigh");
    QTest::addColumn<bool>("moves");
    // Amounts and moves in hundredths.
    QTest::newRow("within one power of two") << 1500.25 << 0.0 << 0 << 200 << -2000 << 2000 << true;
    // 200 amounts averaging 0.50 take 1900.5 to about 2000.5, still below 2048; a start moved up
    // by nearly 100.00 ends beyond it.
    QTest::newRow("moved up across a power of two")
        << 1900.5 << 0.0 << 0 << 100 << 0 << 10000 << true;
    QTest::newRow("moved down across a power of two")
        << 1030.75 << 0.0 << 0 << 100 << -2000 << 2000 << true;
    // The run gains about 100 and so passes 2048 itself, which is why no moved start may be taken.
    QTest::newRow("run across a power of two")
        << 2040.0 << 0.0 << 0 << 100 << -20000 << 500 << false;
    // Rounded up onto 2048 from the finer grid below it.
    QTest::newRow("run that falls onto a power of two")
        << 2048 + std::ldexp(1.0, -28) << -(std::ldexp(1.0, -28) + std::ldexp(1.0, -40)) << 0 << 100
        << -500 << 500 << false;
    QTest::newRow("sums around zero") << -50.0 << 0.0 << -300 << 300 << -500 << 500 << false;
}

// Wherever a run of additions made from another start is taken as moved, it ends exactly where
// making the additions ends, and a run that stays within one power of two is taken as moved from
// nearby starts.
void TestSumRun::movedRunEndsWhereItsAdditionsEnd() {
    QFETCH(double, start);
    QFETCH(double, firstAmount);
    QFETCH(int, amountLow);
    QFETCH(int, amountHigh);
    QFETCH(int, moveLow);
    QFETCH(int, moveHigh);
    QFETCH(bool, moves);
    // The seed comes from the row, 200 + 2000 = 2200 for the first, so a failing row draws the
    // same numbers again.
    QRandomGenerator random(static_cast<quint32>(amountHigh + moveHigh));
    std::vector<std::pair<long double, long double>> amounts;
    if (firstAmount != 0) {
        amounts.emplace_back(firstAmount, firstAmount);
    }
    // A first amount given by the row counts among the 200.
    while (amounts.size() < Additions) {
        amounts.emplace_back(Hundredths(random, amountLow, amountHigh),
                             Hundredths(random, amountLow, amountHigh));
    }
    // Nothing where a sum goes beyond a total, which none of these does.
    const auto addAll = [&amounts](TotalsSum sum, SumRun* run) -> std::optional<TotalsSum> {
        for (const auto& [telecom, service] : amounts) {
            if (!sum.Add(60, telecom, service)) {
                return std::nullopt;
            }
            if (run != nullptr) {
                run->Reached(sum);
            }
        }
        return sum;
    };
    const TotalsSum first = TotalsSum::Held(0, start, start);
    SumRun run(first);
    const std::optional<TotalsSum> end = addAll(first, &run);
    QVERIFY(end);
    const std::optional<SumRun> same = run.MovedTo(first);
    QVERIFY(same);
    QVERIFY(same->End().TelecomSum() == end->TelecomSum());

    int moved = 0;
    for (int k = 0; k < MovedStarts; ++k) {
        TotalsSum from = first;
        QVERIFY(from.Add(random.bounded(100), Hundredths(random, moveLow, moveHigh),
                         Hundredths(random, moveLow, moveHigh)));
        // Starts that leave either sum where it was are passed over, so that only real moves of
        // both sums count.
        if (from.TelecomSum() == first.TelecomSum() || from.ServiceSum() == first.ServiceSum()) {
            continue;
        }
        const std::optional<SumRun> taken = run.MovedTo(from);
        // A refusal is no failure in itself; only a wrong end is.
        if (!taken) {
            continue;
        }
        ++moved;
        const std::optional<TotalsSum> made = addAll(from, nullptr);
        QVERIFY(made);
        const QByteArray where =
            "start " + QByteArray::number(static_cast<double>(from.TelecomSum()), 'g', 20);
        QVERIFY2(taken->End().TelecomSum() == made->TelecomSum(), where.constData());
        QVERIFY2(taken->End().ServiceSum() == made->ServiceSum(), where.constData());
        QCOMPARE(taken->End().Seconds(), made->Seconds());
    }
    // At least one start must be taken where the row expects moves, and none where it does not.
    // Without this, a MovedTo that refused every new start would pass.
    QCOMPARE(moved > 0, moves);
}

QTEST_GUILESS_MAIN(TestSumRun)
#include "test_sum_run.moc"

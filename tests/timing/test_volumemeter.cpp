/*
 * Checks how a meter turns successive readings of an interface's byte counters into session
 * totals. A table feeds lists of readings through one meter each and compares both totals at the
 * end; a separate test starts from totals already saved. Across the rows, growth adds the
 * difference, while a lowered counter, a changed index or a return after absence adds the whole
 * new reading.
 */
#include "timing/VolumeMeter.h"

#include <QTest>

namespace {

// The counters at the start of a session, then at each later sample; nothing is no interface.
using Samples = QList<std::optional<ByteCount>>;

std::optional<ByteCount> Up(quint64 received, quint64 sent, int index) {
    return ByteCount{received, sent, index};
}

// Converts to an empty optional inside a Samples list, so a gap can stand beside readings.
constexpr std::nullopt_t Gone = std::nullopt;

} // namespace

// Lets QTest keep the list in a table column and QFETCH take it out by type; it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Samples)

class TestVolumeMeter : public QObject {
    Q_OBJECT

private slots:
    void countsSession_data();
    void countsSession();
    void resumedGoesOnFromSavedTotals();
};

void TestVolumeMeter::countsSession_data() {
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<quint64>("received");
    QTest::addColumn<quint64>("sent");
    QTest::newRow("steady growth")
        << Samples{Up(100, 50, 4), Up(160, 70, 4), Up(400, 90, 4)} << quint64(300) << quint64(40);
    QTest::newRow("no change") << Samples{Up(100, 50, 4), Up(100, 50, 4)} << quint64(0)
                               << quint64(0);
    // With no reading at the start the baseline is zero, so the first 30 received count in full,
    // then 20 more: 50.
    QTest::newRow("start absent then up")
        << Samples{Gone, Gone, Up(30, 20, 9), Up(50, 25, 9)} << quint64(50) << quint64(25);
    QTest::newRow("absent all session") << Samples{Gone, Gone, Gone} << quint64(0) << quint64(0);
    // Received is 200 before the reset, then 30 from zero, then 20: 250. Sent is 100 + 10 + 5 =
    // 115.
    QTest::newRow("reset of both mid-session")
        << Samples{Up(1000, 800, 4), Up(1200, 900, 4), Up(30, 10, 4), Up(50, 15, 4)} << quint64(250)
        << quint64(115);
    // Each direction is judged by itself: received restarts and gives 200 + 30, while sent goes on
    // growing and gives 100 + 50.
    QTest::newRow("reset of received alone")
        << Samples{Up(1000, 800, 4), Up(1200, 900, 4), Up(30, 950, 4)} << quint64(230)
        << quint64(150);
    QTest::newRow("down and up again with a new index")
        << Samples{Up(100, 50, 4), Up(300, 80, 4), Gone, Gone, Up(500, 400, 5), Up(600, 410, 5)}
        << quint64(800) << quint64(440);
    // Higher counts under another index are not growth: 200 + 900 = 1100, not 200 + 600.
    QTest::newRow("new index between two samples, counts higher")
        << Samples{Up(100, 50, 4), Up(300, 80, 4), Up(900, 600, 5)} << quint64(1100)
        << quint64(630);
    QTest::newRow("down and up with the same index, counters lower")
        << Samples{Up(100, 50, 4), Up(300, 80, 4), Gone, Up(20, 10, 4), Up(25, 12, 4)}
        << quint64(225) << quint64(42);
    // The gap alone resets the baseline, even with the same index and higher counts: 200 + 320 =
    // 520, not 220.
    QTest::newRow("down and up with the same index, counters higher")
        << Samples{Up(100, 50, 4), Up(300, 80, 4), Gone, Up(320, 90, 4)} << quint64(520)
        << quint64(120);
    QTest::newRow("largest counts")
        << Samples{Up(0, 0, 4),
                   Up(Q_UINT64_C(0xFFFFFFFFFFFFFFFF), Q_UINT64_C(0xFFFFFFFFFFFFFFFF), 4)}
        << Q_UINT64_C(0xFFFFFFFFFFFFFFFF) << Q_UINT64_C(0xFFFFFFFFFFFFFFFF);
}

// The first sample starts the meter, every other is a tick or the session's end.
void TestVolumeMeter::countsSession() {
    QFETCH(Samples, samples);
    QFETCH(quint64, received);
    QFETCH(quint64, sent);
    VolumeMeter meter;
    // Needs at least one sample in the row, as front() on an empty list is undefined.
    meter.Start(samples.front());
    for (qsizetype i = 1; i < samples.size(); ++i) {
        meter.Sample(samples[i]);
    }
    QCOMPARE(meter.Received(), received);
    QCOMPARE(meter.Sent(), sent);
}

// A session recovered after the program ended keeps its bytes and counts on from the counters
// at its recovery, or from zero for an interface made after it.
void TestVolumeMeter::resumedGoesOnFromSavedTotals() {
    VolumeMeter present = VolumeMeter::Resumed(5000, 3000);
    QCOMPARE(present.Received(), quint64(5000));
    QCOMPARE(present.Sent(), quint64(3000));
    present.Start(Up(900, 700, 4));
    present.Sample(Up(1000, 750, 4));
    QCOMPARE(present.Received(), quint64(5100));
    QCOMPARE(present.Sent(), quint64(3050));

    VolumeMeter absent = VolumeMeter::Resumed(5000, 3000);
    // Nothing is there to measure from, so the later 40 and 30 are added whole to the saved
    // totals.
    absent.Start(Gone);
    absent.Sample(Up(40, 30, 6));
    QCOMPARE(absent.Received(), quint64(5040));
    QCOMPARE(absent.Sent(), quint64(3030));
}

QTEST_GUILESS_MAIN(TestVolumeMeter)
#include "test_volumemeter.moc"

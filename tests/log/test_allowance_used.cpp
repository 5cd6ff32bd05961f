/*
 * Checks how many seconds of free time the log store counts as used before a moment, for one id,
 * in a billing month that begins on a given day. Expected sums come from a table of records, each
 * lasting its own power of two seconds, and from a literal scan over random logs; one test goes
 * through the engine's costs. The remaining tests cover the cache behind AllowanceUsedBefore: what
 * is a hit, what empties it, and what an exception leaves in it. init() rebuilds fixture_ before
 * every test and data row, so no record or cached sum carries over.
 */
#include "LiteralRules.h"
#include "LogTestLines.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

// The free allowance already used before a moment, as the log store reads it for every costing:
// the engine's live costs and the record edit dialog ask it through the engine.

namespace {

// Durations of powers of two seconds, so that a sum of used time names the records it counts.
QString Bit(int n) {
    return SecondsToDuration(qint64{1} << n);
}

// The sum expected when exactly these records count: Bits({4, 5, 6}) is 16 + 32 + 64 = 112. List
// each bit once, since the values are added and a repeat would carry into the next bit.
qint64 Bits(std::initializer_list<int> bits) {
    qint64 sum = 0;
    for (const int bit : bits) {
        sum += qint64{1} << bit;
    }
    return sum;
}

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

class TestAllowanceUsed : public QObject {
    Q_OBJECT

private slots:
    void init();

    void recordCostsAcrossBillingMonths();
    void allowanceUsedBefore_data();
    void allowanceUsedBefore();
    void usedBeforeIsTheLiteralScan();
    void cacheHitIgnoresStartDay();
    void cacheComparesTextsExactly();
    void everyLogChangeEmptiesTheCache_data();
    void everyLogChangeEmptiesTheCache();
    void failedScanKeepsTheCache();

private:
    std::unique_ptr<LogFixture> fixture_;
};

void TestAllowanceUsed::init() {
    // The date format is static state shared by the whole process, so it is set to the default
    // before any date is read.
    DateFormat::SetCurrent(DateFormat{});
    fixture_ = std::make_unique<LogFixture>();
    fixture_->clock.SetNow(QDateTime(QDate(2026, 12, 24), QTime(10, 15)));
}

// In moment order or not, with durations and moments that do not read: the same seconds as the
// rule's scan of the whole log, or the same error.
void TestAllowanceUsed::usedBeforeIsTheLiteralScan() {
    const QStringList ids{u"NET"_s, u"OTH"_s, u"net"_s};
    for (quint32 seed = 1; seed <= 200; ++seed) {
        QRandomGenerator random(seed);
        LogFixture fixture;
        fixture.clock.SetNow(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        QStringList lines;
        for (int n = random.bounded(40); n > 0; --n) {
            const QDateTime began =
                QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(60 * random.bounded(150 * 1440));
            const QString date = TwoDigits(began.date().month()) + u'/' +
                                 TwoDigits(began.date().day()) + u'/' +
                                 TwoDigits(began.date().year() % 100);
            // About one record in sixty gets a date that does not exist, and one in sixty a
            // duration with a letter in it. Where the scan fails on these, both sides must give
            // the same error.
            const int odd = random.bounded(60);
            lines << LogLine(odd == 0 ? u"02/30/24"_s : date,
                             TwoDigits(began.time().hour()) + u':' +
                                 TwoDigits(began.time().minute()),
                             odd == 1 ? u"00:1x:00"_s : Bit(random.bounded(20)),
                             ids.at(random.bounded(ids.size())));
        }
        if (seed % 2 == 0) {
            std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
                // The key puts the year first, because the text begins with the month: "03/01/24",
                // a tab and "09:00" become "2403/0109:00". It cuts by fixed columns, so dates and
                // times need their leading zeros.
                const auto key = [](const QString& line) -> QString {
                    return line.mid(6, 2) + line.left(5) + line.mid(9, 5);
                };
                return key(a) < key(b);
            });
        }
        for (const QString& line : std::as_const(lines)) {
            fixture.lines.Add(line);
        }
        for (int question = 0; question < 10; ++question) {
            const QString id = ids.at(random.bounded(ids.size()));
            // bounded() excludes its upper limit: months 1 to 5 and days 1 to 28, which exist in
            // each month. The start day below runs to 31, which some months lack.
            const QString moment =
                QStringLiteral("%1/%2/24 %3:00")
                    .arg(TwoDigits(random.bounded(1, 6)), TwoDigits(random.bounded(1, 29)),
                         TwoDigits(random.bounded(24)));
            const int startDay = random.bounded(1, 32);
            const QString literal = UsedOrError([&] {
                return LiteralAllowanceUsed(fixture.lines, fixture.clock, id, moment, startDay);
            });
            const QString store = UsedOrError(
                [&] { return fixture.store.AllowanceUsedBefore(id, moment, startDay); });
            QVERIFY2(store == literal, qPrintable(QStringLiteral("seed %1, %2 %3 from day %4")
                                                      .arg(seed)
                                                      .arg(id, moment)
                                                      .arg(startDay)));
        }
    }
}

void TestAllowanceUsed::recordCostsAcrossBillingMonths() {
    // One free hour in a month that begins on the 20th. Thirty minutes cost 30 x 0.1000 = 03.00
    // for telecom whatever the allowance, and half of 3.6000 = 01.80 for the service once the hour
    // is used up.
    fixture_->services.Add(ServiceLine({{ServiceField::TelecomCost, u"000.1000"_s},
                                        {ServiceField::ServiceCost, u"003.6000"_s},
                                        {ServiceField::ServiceBasis, u"1"_s},
                                        {ServiceField::FreeAllowance, u"1"_s},
                                        {ServiceField::FreeTime, u"001:00"_s},
                                        {ServiceField::MonthStart, u"20"_s}}));
    fixture_->lines.Add(LogLine(u"12/21/26"_s, u"09:00"_s, u"01:00:00"_s));
    // 19 December falls in the month before and precedes the logged hour, so nothing is used yet
    // and the service part is free.
    QCOMPARE(fixture_->engine.RecordCosts(0, u"00:30:00"_s, u"12/19/26 10:00"_s),
             u"03.00\t00.00\t03.00"_s);
    QCOMPARE(fixture_->engine.RecordCosts(0, u"00:30:00"_s, u"12/24/26 10:00"_s),
             u"03.00\t01.80\t04.80"_s);
    // The last day of the month that began on 20 December, so the hour still counts as used. On 20
    // January a new month starts and the service part is free again.
    QCOMPARE(fixture_->engine.RecordCosts(0, u"00:30:00"_s, u"1/19/27 10:00"_s),
             u"03.00\t01.80\t04.80"_s);
    QCOMPARE(fixture_->engine.RecordCosts(0, u"00:30:00"_s, u"1/20/27 10:00"_s),
             u"03.00\t00.00\t03.00"_s);
}

void TestAllowanceUsed::allowanceUsedBefore_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("startDay");
    QTest::addColumn<qint64>("used");
    // The month runs from 15 February. Bit 8, at 10:00 on 10 March, is left out because a record
    // must lie strictly before the moment; bit 7 belongs to another id.
    QTest::newRow("15th: 20 feb, 1 and 10 mar count, 14 feb not")
        << u"NET"_s << u"03/10/24 10:00"_s << 15 << Bits({4, 5, 6});
    QTest::newRow("15th on the day: only that morning")
        << u"NET"_s << u"03/15/24 09:00"_s << 15 << Bits({10});
    QTest::newRow("31st in april: 31 march and april")
        << u"NET"_s << u"04/15/24 10:00"_s << 31 << Bits({11, 12});
    // The start does not fall back to 30 April: bit 13, logged that day, is left out and counting
    // begins on 1 May.
    QTest::newRow("31st on 1 may: april has no 31st")
        << u"NET"_s << u"05/01/24 10:00"_s << 31 << Bits({14});
    QTest::newRow("31st on 31 may: that morning only")
        << u"NET"_s << u"05/31/24 12:00"_s << 31 << Bits({15});
    QTest::newRow("20th in january: from 20 december")
        << u"NET"_s << u"01/05/24 10:00"_s << 20 << Bits({1, 2});
    QTest::newRow("calendar month") << u"NET"_s << u"03/10/24 10:00"_s << 1 << Bits({5, 6});
    QTest::newRow("before every record") << u"NET"_s << u"12/01/23 10:00"_s << 1 << qint64{0};
    QTest::newRow("other id") << u"OTH"_s << u"03/31/24 10:00"_s << 1 << Bits({7});
    QTest::newRow("id in other letter case") << u"net"_s << u"03/31/24 10:00"_s << 1 << qint64{0};
    // Bit 10 was logged at 08:00 that day, but a moment with no time does not come after it, so
    // the sum is 0.
    QTest::newRow("moment without time") << u"NET"_s << u"03/15/24"_s << 15 << qint64{0};
    QTest::newRow("after the whole log") << u"NET"_s << u"06/15/24 10:00"_s << 31 << Bits({15, 16});
}

void TestAllowanceUsed::allowanceUsedBefore() {
    QFETCH(QString, id);
    QFETCH(QString, moment);
    QFETCH(int, startDay);
    QFETCH(qint64, used);
    const QStringList records{
        LogLine(u"12/19/23"_s, u"09:00"_s, Bit(0)),
        LogLine(u"12/20/23"_s, u"09:00"_s, Bit(1)),
        LogLine(u"01/04/24"_s, u"09:00"_s, Bit(2)),
        LogLine(u"02/14/24"_s, u"09:00"_s, Bit(3)),
        LogLine(u"02/20/24"_s, u"09:00"_s, Bit(4)),
        LogLine(u"03/01/24"_s, u"09:00"_s, Bit(5)),
        LogLine(u"03/10/24"_s, u"08:00"_s, Bit(6)),
        LogLine(u"03/10/24"_s, u"09:00"_s, Bit(7), u"OTH"_s),
        LogLine(u"03/10/24"_s, u"10:00"_s, Bit(8)),
        LogLine(u"03/14/24"_s, u"12:00"_s, Bit(9)),
        LogLine(u"03/15/24"_s, u"08:00"_s, Bit(10)),
        LogLine(u"03/31/24"_s, u"12:00"_s, Bit(11)),
        LogLine(u"04/10/24"_s, u"12:00"_s, Bit(12)),
        LogLine(u"04/30/24"_s, u"12:00"_s, Bit(13)),
        LogLine(u"05/01/24"_s, u"08:00"_s, Bit(14)),
        LogLine(u"05/31/24"_s, u"08:00"_s, Bit(15)),
        LogLine(u"05/31/24"_s, u"12:00"_s, Bit(16)),
    };
    for (const QString& record : records) {
        fixture_->lines.Add(record);
    }
    QCOMPARE(fixture_->store.AllowanceUsedBefore(id, moment, startDay), used);
}

void TestAllowanceUsed::cacheHitIgnoresStartDay() {
    fixture_->lines.Add(LogLine(u"03/01/24"_s, u"09:00"_s, Bit(0)));
    fixture_->lines.Add(LogLine(u"03/20/24"_s, u"09:00"_s, Bit(1)));
    // This scan starts at 15 March and finds 2 seconds. From 1 March there would be 1 + 2 = 3, but
    // the next call has the same id and moment, so it gets the stored 2 until the cache is
    // emptied.
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/25/24 10:00"_s, 15), Bits({1}));
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/25/24 10:00"_s, 1), Bits({1}));
    fixture_->store.EmptyAllowanceCache();
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/25/24 10:00"_s, 1), Bits({0, 1}));
}

void TestAllowanceUsed::cacheComparesTextsExactly() {
    fixture_->lines.Add(LogLine(u"03/01/24"_s, u"09:00"_s, Bit(0)));
    fixture_->lines.Add(LogLine(u"03/20/24"_s, u"09:00"_s, Bit(1)));
    // The change of start day from 15 to 1 tells a hit from a miss: the old entry holds 2 seconds,
    // a new scan finds 3.
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/25/24 10:00"_s, 15), Bits({1}));
    // The same moment written otherwise, or the id in other capitals, is another entry.
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/25/24  10:00"_s, 1), Bits({0, 1}));
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"net"_s, u"03/25/24  10:00"_s, 1), qint64{0});
    // The entry is replaced by each miss, so the first text is looked up afresh.
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/25/24 10:00"_s, 1), Bits({0, 1}));
}

void TestAllowanceUsed::everyLogChangeEmptiesTheCache_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<qint64>("used");
    // The sum before the change is 3, and each row expects another value, such as 2 + 16 = 18
    // after the replacement, so an outdated entry cannot pass.
    QTest::newRow("record added") << 0 << Bits({0, 1, 2});
    QTest::newRow("record inserted") << 1 << Bits({0, 1, 3});
    QTest::newRow("record replaced") << 2 << Bits({1, 4});
    QTest::newRow("record deleted") << 3 << Bits({1});
    QTest::newRow("log cleared") << 4 << qint64{0};
    QTest::newRow("cache emptied") << 5 << Bits({1});
}

void TestAllowanceUsed::everyLogChangeEmptiesTheCache() {
    QFETCH(int, change);
    QFETCH(qint64, used);
    fixture_->lines.Add(LogLine(u"03/01/24"_s, u"09:00"_s, Bit(0)));
    fixture_->lines.Add(LogLine(u"03/20/24"_s, u"09:00"_s, Bit(1)));
    const QString moment = u"03/25/24 10:00"_s;
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, moment, 1), Bits({0, 1}));
    // Cases 0 to 4 change the record list directly and not through a store method, so the cache
    // must be emptied by changes to the list itself. The numbers match the rows of the data
    // function.
    switch (change) {
    case 0:
        fixture_->lines.Add(LogLine(u"03/21/24"_s, u"09:00"_s, Bit(2)));
        break;
    case 1:
        fixture_->lines.Insert(0, LogLine(u"03/01/24"_s, u"08:00"_s, Bit(3)));
        break;
    case 2:
        fixture_->lines.Put(0, LogLine(u"03/02/24"_s, u"09:00"_s, Bit(4)));
        break;
    case 3:
        fixture_->lines.Delete(0);
        break;
    case 4:
        fixture_->lines.Clear();
        break;
    default:
        fixture_->store.EmptyAllowanceCache();
        break;
    }
    // A hit of the old entry would give its sum; after emptying, a start day of 15 is heeded.
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, moment, change == 5 ? 15 : 1), used);
}

void TestAllowanceUsed::failedScanKeepsTheCache() {
    fixture_->lines.Add(LogLine(u"03/01/24"_s, u"09:00"_s, Bit(0)));
    fixture_->lines.Add(LogLine(u"03/20/24"_s, u"09:00"_s, Bit(1)));
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/25/24 10:00"_s, 1), Bits({0, 1}));
    // March has no 32nd day, so the moment cannot be read. The exception must leave the stored 3
    // in place; a new scan from day 15 would give 2 in the call after it.
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/32/24 10:00"_s, 1));
    // Still the old entry: a hit whatever start day is passed.
    QCOMPARE(fixture_->store.AllowanceUsedBefore(u"NET"_s, u"03/25/24 10:00"_s, 15), Bits({0, 1}));

    LogFixture onBroken;
    RecordList& broken = onBroken.lines;
    broken.Add(LogLine(u"03/01/24"_s, u"09:00"_s, Bit(0)));
    broken.Add(LogLine(u"03/02/24"_s, u"09:00"_s, u"1:00:00"_s));
    // This succeeds despite the unreadable duration, because that record lies after the moment.
    // The next call reaches it and throws.
    QCOMPARE(onBroken.store.AllowanceUsedBefore(u"NET"_s, u"03/01/24 10:00"_s, 1), Bits({0}));
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             onBroken.store.AllowanceUsedBefore(u"NET"_s, u"03/25/24 10:00"_s, 1));
    QCOMPARE(onBroken.store.AllowanceUsedBefore(u"NET"_s, u"03/01/24 10:00"_s, 15), Bits({0}));
}

QTEST_GUILESS_MAIN(TestAllowanceUsed)
#include "test_allowance_used.moc"

/*
 * Checks the money arithmetic of the tariffs from the bottom up: how a real is stored with 40
 * significant bits, how an amount is rounded to whole hundredths, and what a record charges for a
 * number of seconds. The storage rule is computed a second time by StoredByParts and compared bit
 * by bit. The charge tables feed record lines made by ServiceLine to TelecomCharge and
 * ServiceCharge, with the expected charges in hundredths. ServiceCharge asks a callback for the
 * allowance already used, and the tests watch that callback to see whether and with what it was
 * called.
 */
#include "TariffLines.h"
#include "records/Errors.h"
#include "tariff/ServiceCharge.h"
#include "tariff/TariffReal.h"
#include "tariff/TelecomCharge.h"

#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace Qt::StringLiterals;

class TestCharges : public QObject {
    Q_OBJECT

private slots:
    void storeTariffReal();
    void storeTariffRealRoundsAsByItsParts_data();
    void storeTariffRealRoundsAsByItsParts();
    void roundToHundredths();

    void telecomCharge_data();
    void telecomCharge();

    void serviceCharge_data();
    void serviceCharge();
    void serviceChargeReadsNoAllowanceWithoutIt();
    void unreadableFreeTimeFailsAfterTheAllowanceWasAsked();
};

void TestCharges::storeTariffReal() {
    const long double one = 1;
    const long double step = std::ldexp(one, -39); // one unit in the last stored place at 1
    // An exact half between two stored values goes away from zero, whatever its parity.
    QVERIFY(StoreTariffReal(one + step / 2) == one + step);
    QVERIFY(StoreTariffReal(-(one + step / 2)) == -(one + step));
    // Rounding half to even would pass here as well, but it would take 1 + step / 2 down to 1; the
    // two cases together tell the rules apart.
    QVERIFY(StoreTariffReal(one + step + step / 2) == one + 2 * step);
    QVERIFY(StoreTariffReal(one + step / 4) == one);
    QVERIFY(StoreTariffReal(one + 3 * step / 4) == one + step);
    QVERIFY(StoreTariffReal(12345) == 12345);
    QVERIFY(StoreTariffReal(0) == 0);
    // 1.2 held lies just above 1.2, so 18 seconds by it are stored just below 15.
    const long double unit = StoreTariffReal(1.2L);
    QVERIFY(unit > 1.2L);
    // This shortfall is visible in a charge: 18 seconds in units of 1.2 hold 14 whole units, not
    // 15. The telecom table has the same case.
    QVERIFY(StoreTariffReal(18 / unit) < 15);
    // 8.5 has an exact binary form, so this quotient is exactly 2.
    QVERIFY(StoreTariffReal(17 / StoreTariffReal(8.5L)) == 2);
    // Outside the range of the stored real: the smallest magnitudes vanish, the largest hold.
    QVERIFY(StoreTariffReal(1e-40L) == 0);
    QVERIFY(StoreTariffReal(std::ldexp(one, -128)) == std::ldexp(one, -128));
    const long double largest = StoreTariffReal(1e300L);
    QVERIFY(largest > 1.7e38L && largest < 1.8e38L);
    QVERIFY(StoreTariffReal(-1e300L) == -largest);
    // Storing a stored value again must not change it, not even at the limit.
    QVERIFY(StoreTariffReal(largest) == largest);
}

namespace {

// The stored real as its rule reads: the significand of the value's fraction and exponent
// rounded to 40 bits, an exact half away from zero, then held within the stored range.
long double StoredByParts(long double value) {
    // Negative zero compares equal to 0 and comes back as plain zero; SameBits would notice a sign
    // left on it.
    if (value == 0) {
        return 0;
    }
    int exponent = 0;
    // frexp gives a fraction from 0.5 up to but not including 1, so scaling it by 2^40 leaves
    // exactly the 40 bits to keep before the point. For 1 + 2^-40 that is 2^39 + 0.5, which rounds
    // to 2^39 + 1 and scales back to 1 + 2^-39.
    const long double fraction = std::frexp(value, &exponent);
    const long double rounded = std::ldexp(std::round(std::ldexp(fraction, 40)), exponent - 40);
    const long double smallest = std::ldexp(1.0L, -128);
    const long double largest = std::ldexp(std::ldexp(1.0L, 40) - 1, 87);
    // The limits are applied to the rounded value, not to the given one: a value a hair below
    // 2^-128 rounds up to it and is kept. A negative value that vanishes gives plain zero.
    if (std::fabs(rounded) < smallest) {
        return 0;
    }
    // Catches infinity too, as rounding leaves it infinite.
    if (std::fabs(rounded) > largest) {
        return std::copysign(largest, value);
    }
    return rounded;
}

bool SameBits(long double a, long double b) {
    // An x87 extended value fills ten bytes; the rest of a long double is padding whose content
    // means nothing. Comparing bytes instead of using == also tells 0 from -0.
    return std::memcmp(&a, &b, 10) == 0;
}

} // namespace

void TestCharges::storeTariffRealRoundsAsByItsParts_data() {
    QTest::addColumn<long double>("value");
    const long double one = 1;
    const long double below = std::nextafter(one, 0.0L);
    // Adds each value with both signs, the negative one under the same name with a dash in front.
    const auto row = [](const char* name, long double value) {
        QTest::newRow(name) << value;
        QTest::newRow(QByteArray("-").append(name).constData()) << -value;
    };
    row("zero", 0);
    row("one", one);
    row("just below one rounds up to it", below);
    row("exact half", one + std::ldexp(one, -40));
    // 2^-63 is the spacing of 64-bit significands at 1, so this is the nearest value below the
    // half and must round down to 1.
    row("just below a half", one + std::ldexp(one, -40) - std::ldexp(one, -63));
    row("a cost amount", 0.66L);
    row("a summed total", 2053705.14L);
    row("smallest", std::ldexp(one, -128));
    row("rounds up to the smallest", std::nextafter(std::ldexp(one, -128), 0.0L));
    row("below the smallest", std::ldexp(one, -129));
    row("largest", std::ldexp(std::ldexp(one, 40) - 1, 87));
    // The largest stored value is 2^127 - 2^87. This one lies above it by less than a full step,
    // rounds to 2^127 and has to be held back to the largest.
    row("rounds past the largest", std::ldexp(one, 127) - std::ldexp(one, 80));
    row("beyond the largest", std::ldexp(one, 127));
    row("subnormal", std::numeric_limits<long double>::denorm_min());
    row("greatest", std::numeric_limits<long double>::max());
    row("infinity", std::numeric_limits<long double>::infinity());
}

// Whatever the value, the stored real is the one its parts give, to the last bit; a run of
// values spread over every magnitude besides the table's edges.
void TestCharges::storeTariffRealRoundsAsByItsParts() {
    QFETCH(long double, value);
    QVERIFY(SameBits(StoreTariffReal(value), StoredByParts(value)));
    // Seeded from the row's name, so that each row draws its own run of values.
    std::mt19937_64 bits(qHash(QByteArray(QTest::currentDataTag())));
    for (int i = 0; i < 2000; ++i) {
        // Shifts the row's value by -150 to 150 binary places and stretches it by a factor between
        // 1 and 2. From 1 that passes both ends of the stored range, 2^-128 and 2^127. Zero would
        // stay zero under any shift, so 1 takes its place.
        const long double spread =
            std::ldexp(value == 0 ? 1.0L : value, static_cast<int>(bits() % 301) - 150) *
            (1 + static_cast<long double>(bits()) / std::ldexp(1.0L, 64));
        const QByteArray where = QByteArray::number(static_cast<double>(spread), 'g', 20);
        QVERIFY2(SameBits(StoreTariffReal(spread), StoredByParts(spread)), where.constData());
    }
    // Tested with isnan and not bit by bit, because NaN has many bit patterns.
    QVERIFY(std::isnan(StoreTariffReal(std::numeric_limits<long double>::quiet_NaN())));
}

void TestCharges::roundToHundredths() {
    // The argument is already in hundredths. A tie goes to the even neighbour, 12.5 to 12 and 37.5
    // to 38, unlike in StoreTariffReal, where it goes away from zero.
    QCOMPARE(RoundToHundredths(12.5L), qint64{12});
    QCOMPARE(RoundToHundredths(37.5L), qint64{38});
    QCOMPARE(RoundToHundredths(-12.5L), qint64{-12});
    QCOMPARE(RoundToHundredths(12.5000001L), qint64{13});
    QCOMPARE(RoundToHundredths(32767.6L), qint64{32768});
    // Amounts too large for a charge are held at the limit, with their sign.
    QCOMPARE(RoundToHundredths(1e30L), MaxCharge);
    QCOMPARE(RoundToHundredths(-1e30L), -MaxCharge);
}

void TestCharges::telecomCharge_data() {
    // The column names and types must match the QFETCH lines of telecomCharge. In the basis column
    // "0" charges by the minute, "1" by the hour, "2" by the unit and "3" by the call; anything
    // else charges nothing.
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QString>("wholeMinutes");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("charge");
    auto row = [](const char* name, QString cost, QString basis, QString wholeMinutes, QString unit,
                  QString minimum, qint64 seconds, qint64 charge) {
        QTest::newRow(name) << cost << basis << wholeMinutes << unit << minimum << seconds
                            << charge;
    };
    // The mask of a price field that was left unfilled; as a minimum it means none.
    const QString blank = u"   .    "_s;
    row("minute 0.10 90 s", u"000.1000"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 90, 15);
    // 90 seconds are made up to 2 minutes, while the exact 120 seconds of the next row stay at 2.
    row("minute 0.10 90 s whole minutes", u"000.1000"_s, u"0"_s, u"1"_s, u"000.00"_s, blank, 90,
        20);
    row("minute 0.10 120 s whole minutes", u"000.1000"_s, u"0"_s, u"1"_s, u"000.00"_s, blank, 120,
        20);
    // 0.25 for half a minute is 12.5 hundredths and goes down to the even 12; 90 seconds make 37.5
    // and go up to 38.
    row("minute 0.25 30 s half to even", u"000.2500"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 30, 12);
    row("minute 0.25 90 s half to even", u"000.2500"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 90, 38);
    row("minute 0.75 30 s", u"000.7500"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 30, 38);
    row("minute 1.25 30 s", u"001.2500"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 30, 62);
    // A blank among the digits makes the price unreadable and the charge 0; read as 0.25 it would
    // cost 250 for the ten minutes.
    row("minute half-filled mask", u"0 0.2500"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 600, 0);
    row("hour 1.20 1800 s", u"001.2000"_s, u"1"_s, u"0"_s, u"000.00"_s, blank, 1800, 60);
    row("hour 1.20 1801 s", u"001.2000"_s, u"1"_s, u"0"_s, u"000.00"_s, blank, 1801, 60);
    // 1801 seconds become 31 minutes, and 1.20 * 31 / 60 is 0.62.
    row("hour 1.20 1801 s whole minutes", u"001.2000"_s, u"1"_s, u"1"_s, u"000.00"_s, blank, 1801,
        62);
    // A unit is charged as soon as it begins, so the count is the whole units plus one: 1 at 0 and
    // 59 seconds, 2 at 60 and 119, 3 at 120.
    row("unit 0.05 of 60 s at 0 s", u"000.0500"_s, u"2"_s, u"0"_s, u"060.00"_s, blank, 0, 5);
    row("unit 0.05 of 60 s at 59 s", u"000.0500"_s, u"2"_s, u"0"_s, u"060.00"_s, blank, 59, 5);
    row("unit 0.05 of 60 s at 60 s", u"000.0500"_s, u"2"_s, u"0"_s, u"060.00"_s, blank, 60, 10);
    row("unit 0.05 of 60 s at 119 s", u"000.0500"_s, u"2"_s, u"0"_s, u"060.00"_s, blank, 119, 10);
    row("unit 0.05 of 60 s at 120 s", u"000.0500"_s, u"2"_s, u"0"_s, u"060.00"_s, blank, 120, 15);
    // 61 seconds are 2 units, thus 10. Made up to 120 seconds first, they would be 3 units and
    // cost 15.
    row("unit ignores whole minutes", u"000.0500"_s, u"2"_s, u"1"_s, u"060.00"_s, blank, 61, 10);
    // 17 / 8.5 is exactly 2, so a third unit has begun.
    row("unit of 8.5 s at 17 s is 3 units", u"001.0000"_s, u"2"_s, u"0"_s, u"008.50"_s, blank, 17,
        300);
    // 18 / 1.2 is stored just below 15, which leaves 14 whole units plus the one begun.
    row("unit of 1.2 s at 18 s is 15 units", u"001.0000"_s, u"2"_s, u"0"_s, u"001.20"_s, blank, 18,
        1500);
    // A unit of zero, blank or negative length cannot divide the time, so the price is charged
    // once, however long the call.
    row("unit of 0 s is one per call", u"000.5000"_s, u"2"_s, u"0"_s, u"000.00"_s, blank, 1000, 50);
    row("unit of 0 s at 0 s", u"000.5000"_s, u"2"_s, u"0"_s, u"000.00"_s, blank, 0, 50);
    row("unit left blank is one per call", u"000.5000"_s, u"2"_s, u"0"_s, u"   .  "_s, blank, 3600,
        50);
    row("negative unit is one per call", u"000.5000"_s, u"2"_s, u"0"_s, u"-01.00"_s, blank, 3600,
        50);
    row("call 0.50 at 0 s", u"000.5000"_s, u"3"_s, u"0"_s, u"000.00"_s, blank, 0, 50);
    row("call 0.50 at 5000 s", u"000.5000"_s, u"3"_s, u"1"_s, u"000.00"_s, blank, 5000, 50);
    // 10 seconds cost 1.67 hundredths, which the minimum lifts to 5; without a minimum, as in the
    // next row, they round to 2.
    row("minimum above charge", u"000.1000"_s, u"0"_s, u"0"_s, u"000.00"_s, u"000.0500"_s, 10, 5);
    row("minimum left blank", u"000.1000"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 10, 2);
    row("minimum below charge", u"000.1000"_s, u"0"_s, u"0"_s, u"000.00"_s, u"000.0500"_s, 60, 10);
    row("minimum on per call", u"000.5000"_s, u"3"_s, u"0"_s, u"000.00"_s, u"001.0000"_s, 0, 100);
    row("minimum on per unit", u"000.0500"_s, u"2"_s, u"0"_s, u"060.00"_s, u"000.2000"_s, 10, 20);
    // Without a known basis the minimum does not apply either: the charge is 0, not 100.
    row("empty basis", u"000.1000"_s, u""_s, u"0"_s, u"000.00"_s, u"001.0000"_s, 600, 0);
    row("unknown basis has no minimum", u"000.1000"_s, u"4"_s, u"0"_s, u"000.00"_s, u"001.0000"_s,
        600, 0);
    // The basis is not trimmed: " 0" is not taken for "0".
    row("basis with blank", u"000.1000"_s, u" 0"_s, u"0"_s, u"000.00"_s, blank, 600, 0);
    // A price that cannot be read charges nothing and raises no error.
    row("unreadable price", u"abc"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 600, 0);
    // Beyond the old 16-bit seconds and charges.
    row("minute 0.10 40000 s", u"000.1000"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 40000, 6667);
    row("minute 5.00 two hours", u"005.0000"_s, u"0"_s, u"0"_s, u"000.00"_s, blank, 7200, 60000);
    row("hour 9.99 100 hours", u"009.9900"_s, u"1"_s, u"0"_s, u"000.00"_s, blank, 360000, 99900);
    // 40000 whole units and the one begun make 40001.
    row("unit 0.01 of 1 s 40000 s", u"000.0100"_s, u"2"_s, u"0"_s, u"001.00"_s, blank, 40000,
        40001);
    row("call 999.99", u"999.9900"_s, u"3"_s, u"0"_s, u"000.00"_s, blank, 0, 99999);
}

void TestCharges::telecomCharge() {
    QFETCH(QString, cost);
    QFETCH(QString, basis);
    QFETCH(QString, wholeMinutes);
    QFETCH(QString, unit);
    QFETCH(QString, minimum);
    QFETCH(qint64, seconds);
    QFETCH(qint64, charge);
    // Fields not named here keep the defaults of ServiceLine.
    const QString record = ServiceLine({{ServiceField::TelecomCost, cost},
                                        {ServiceField::TelecomBasis, basis},
                                        {ServiceField::TelecomChargeMinute, wholeMinutes},
                                        {ServiceField::TUnitSecs, unit},
                                        {ServiceField::MinTelCost, minimum}});
    QCOMPARE(TelecomCharge(record, seconds), charge);
}

void TestCharges::serviceCharge_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("charge");
    QTest::addColumn<int>("startDay"); // the day asked for, 0 when the allowance is not asked
    // The free time is 10 hours, or 36000 seconds, in each record made here. At 3.60 an hour, 10
    // seconds cost one hundredth.
    auto withAllowance = [](const QString& cost, const QString& basis, const QString& wholeMinutes,
                            const QString& monthStart) {
        return ServiceLine({{ServiceField::ServiceCost, cost},
                            {ServiceField::ServiceBasis, basis},
                            {ServiceField::ServiceChargeMinute, wholeMinutes},
                            {ServiceField::FreeAllowance, u"1"_s},
                            {ServiceField::FreeTime, u"010:00"_s},
                            {ServiceField::MonthStart, monthStart}});
    };
    const QString hourly = withAllowance(u"003.6000"_s, u"1"_s, u"0"_s, u"01"_s);
    const QString hourlyWhole = withAllowance(u"003.6000"_s, u"1"_s, u"1"_s, u"01"_s);
    // 30000 of the 36000 free seconds are used, so 6000 are left. A session of 3600 or of exactly
    // 6000 seconds is free; one of 7200 pays for 1200 seconds, which is 120.
    QTest::newRow("free within allowance")
        << hourly << qint64{30000} << qint64{3600} << qint64{0} << 1;
    QTest::newRow("free up to the allowance")
        << hourly << qint64{30000} << qint64{6000} << qint64{0} << 1;
    QTest::newRow("beyond remaining allowance")
        << hourly << qint64{30000} << qint64{7200} << qint64{120} << 1;
    QTest::newRow("allowance used up")
        << hourly << qint64{36000} << qint64{3600} << qint64{360} << 1;
    // More used than allowed counts as nothing left: the session pays for its own 3600 seconds and
    // not for the overdraft.
    QTest::newRow("allowance overdrawn")
        << hourly << qint64{50000} << qint64{3600} << qint64{360} << 1;
    QTest::newRow("remainder 1201 s")
        << hourly << qint64{30000} << qint64{7201} << qint64{120} << 1;
    // The 1201 seconds to be paid are made up to 21 minutes, 1260 seconds, and cost 126.
    QTest::newRow("remainder made up to minutes")
        << hourlyWhole << qint64{30000} << qint64{7201} << qint64{126} << 1;
    QTest::newRow("start day 15") << withAllowance(u"003.6000"_s, u"1"_s, u"0"_s, u"15"_s)
                                  << qint64{0} << qint64{40000} << qint64{400} << 15;
    // A leading blank is accepted and gives day 5, while the trailing blank of "5 " further down
    // makes the field unreadable and gives day 1.
    QTest::newRow("start day with blank") << withAllowance(u"003.6000"_s, u"1"_s, u"0"_s, u" 5"_s)
                                          << qint64{0} << qint64{40000} << qint64{400} << 5;
    QTest::newRow("start day 31") << withAllowance(u"003.6000"_s, u"1"_s, u"0"_s, u"31"_s)
                                  << qint64{0} << qint64{40000} << qint64{400} << 31;
    // Blank, 00 and 32 are no day of a month, so the callback is asked for day 1.
    QTest::newRow("start day blank") << withAllowance(u"003.6000"_s, u"1"_s, u"0"_s, u"  "_s)
                                     << qint64{0} << qint64{40000} << qint64{400} << 1;
    QTest::newRow("start day 00") << withAllowance(u"003.6000"_s, u"1"_s, u"0"_s, u"00"_s)
                                  << qint64{0} << qint64{40000} << qint64{400} << 1;
    QTest::newRow("start day 32") << withAllowance(u"003.6000"_s, u"1"_s, u"0"_s, u"32"_s)
                                  << qint64{0} << qint64{40000} << qint64{400} << 1;
    QTest::newRow("start day trailing blank")
        << withAllowance(u"003.6000"_s, u"1"_s, u"0"_s, u"5 "_s) << qint64{0} << qint64{40000}
        << qint64{400} << 1;
    QTest::newRow("unit 0.10 of 30 s at 0 s")
        << ServiceLine({{ServiceField::ServiceCost, u"000.1000"_s},
                        {ServiceField::ServiceBasis, u"2"_s},
                        {ServiceField::SUnitSecs, u"030.00"_s}})
        << qint64{0} << qint64{0} << qint64{10} << 0;
    QTest::newRow("unit 0.10 of 30 s at 30 s")
        << ServiceLine({{ServiceField::ServiceCost, u"000.1000"_s},
                        {ServiceField::ServiceBasis, u"2"_s},
                        {ServiceField::SUnitSecs, u"030.00"_s}})
        << qint64{0} << qint64{30} << qint64{20} << 0;
    QTest::newRow("unit of 0 s is one per session")
        << ServiceLine({{ServiceField::ServiceCost, u"000.1000"_s},
                        {ServiceField::ServiceBasis, u"2"_s},
                        {ServiceField::SUnitSecs, u"000.00"_s}})
        << qint64{0} << qint64{5000} << qint64{10} << 0;
    // 10 free seconds are left, so half of the 20-second session is charged, and that costs a
    // single unit.
    QTest::newRow("unit after the allowance")
        << withAllowance(u"000.1000"_s, u"2"_s, u"0"_s, u"01"_s) << qint64{35990} << qint64{20}
        << qint64{10} << 1;
    QTest::newRow("minute with whole minutes")
        << ServiceLine({{ServiceField::ServiceCost, u"000.1000"_s},
                        {ServiceField::ServiceChargeMinute, u"1"_s}})
        << qint64{0} << qint64{61} << qint64{20} << 0;
    // "3" is a basis for telecom charges only; here it charges nothing.
    QTest::newRow("per call is no service basis")
        << ServiceLine(
               {{ServiceField::ServiceCost, u"000.5000"_s}, {ServiceField::ServiceBasis, u"3"_s}})
        << qint64{0} << qint64{60} << qint64{0} << 0;
    // Only "1" turns the allowance on. With any other flag the callback is not asked and the full
    // hour costs 360.
    QTest::newRow("allowance flag not 1")
        << ServiceLine({{ServiceField::ServiceCost, u"003.6000"_s},
                        {ServiceField::ServiceBasis, u"1"_s},
                        {ServiceField::FreeAllowance, u"Y"_s}})
        << qint64{0} << qint64{3600} << qint64{360} << 0;
    QTest::newRow("hour 1.80 over 32767 s")
        << ServiceLine(
               {{ServiceField::ServiceCost, u"001.8000"_s}, {ServiceField::ServiceBasis, u"1"_s}})
        << qint64{0} << qint64{100000} << qint64{5000} << 0;
    QTest::newRow("used over 32 bits")
        << hourly << qint64{5000000000} << qint64{3600} << qint64{360} << 1;
}

void TestCharges::serviceCharge() {
    QFETCH(QString, record);
    QFETCH(qint64, used);
    QFETCH(qint64, seconds);
    QFETCH(qint64, charge);
    QFETCH(int, startDay);
    // Stays 0 unless the callback runs, which is what the rows with startDay 0 expect.
    int askedDay = 0;
    QString askedId;
    QString askedMoment;
    const qint64 result = ServiceCharge(record, seconds, u"12/24/26 10:15"_s,
                                        [&](const QString& id, const QString& moment, int day) {
                                            askedDay = day;
                                            askedId = id;
                                            askedMoment = moment;
                                            return used;
                                        });
    QCOMPARE(result, charge);
    // The id and the moment are set by the callback alone, so they can be compared only where the
    // allowance is asked for.
    if (startDay != 0) {
        QCOMPARE(askedId, u"NET"_s);
        QCOMPARE(askedMoment, u"12/24/26 10:15"_s);
    }
    QCOMPARE(askedDay, startDay);
}

void TestCharges::serviceChargeReadsNoAllowanceWithoutIt() {
    const QString record = ServiceLine({{ServiceField::ServiceCost, u"001.0000"_s}});
    bool asked = false;
    // The moment is no date at all, yet the charge succeeds: without an allowance nothing needs
    // it. 60 seconds at 1.00 a minute give 100.
    QCOMPARE(ServiceCharge(record, 60, u"not a moment"_s,
                           [&](const QString&, const QString&, int) {
                               asked = true;
                               return qint64{0};
                           }),
             qint64{100});
    QVERIFY(!asked);
}

void TestCharges::unreadableFreeTimeFailsAfterTheAllowanceWasAsked() {
    // The free time has a letter O where a zero belongs. The error names only the part before the
    // colon.
    const QString record =
        ServiceLine({{ServiceField::FreeAllowance, u"1"_s}, {ServiceField::FreeTime, u"1O:00"_s}});
    int asked = 0;
    try {
        ServiceCharge(record, 60, u"12/24/26 10:15"_s, [&](const QString&, const QString&, int) {
            ++asked;
            return qint64{0};
        });
        // Reached only if ServiceCharge did not throw; it ends the test as failed.
        QFAIL("no error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), u"'1O' is not a valid integer value"_s);
    }
    // The callback ran before the error, so the allowance is asked for first and the free time is
    // read after it. Swapping the two would give 0 here.
    QCOMPARE(asked, 1);
}

QTEST_GUILESS_MAIN(TestCharges)
#include "test_charges.moc"

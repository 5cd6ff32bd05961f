/*
 * Checks how a tariff is chosen for a service id and a moment, and what a connection then costs.
 * The tests fill a sorted list with service lines, build an engine over the list, the clock and
 * the prompts, and compare returned indexes, cost texts and warnings. Before each test the shared
 * list, clock, prompts and date format are reset. The engine is expected to notice later changes
 * to the list, the clock and the date format, so several tests change them between calls.
 */
#include "ManualClock.h"
#include "RecordingPrompts.h"
#include "TariffLines.h"
#include "records/Errors.h"
#include "tariff/ServiceValidity.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString WeekdaysOnly = u"Weekdays"_s;

// Mon to Fri from 08:00 to 17:59.
QString OfficeHours(const QString& name = WeekdaysOnly, const QString& id = u"NET"_s) {
    // Only the closed days and the hours are set here. The other fields keep what ServiceLine
    // gives them, and the tests rely on that: a line without settings has the id NET and is valid
    // all day.
    return ServiceLine({{ServiceField::ServiceName, name},
                        {ServiceField::Id, id},
                        {ServiceField::Sat, u"0"_s},
                        {ServiceField::Sun, u"0"_s},
                        {ServiceField::StartTime, u"08:00"_s},
                        {ServiceField::Stoptime, u"17:59"_s}});
}

// Prompts whose warning runs a callback while the box would be open.
class CallbackPrompts final : public UserPrompts {
public:
    void Warning(const QString& text) override {
        // Recorded before the callback, so a warning raised from inside it would come later in the
        // list.
        warnings.append(text);
        // Calling an empty std::function throws std::bad_function_call, so a test that sets no
        // callback needs this check.
        if (onWarning) {
            onWarning();
        }
    }
    void Error(const QString&) override {}
    bool Confirm(const QString&) override { return true; }
    void Beep() override {}

    std::function<void()> onWarning;
    QStringList warnings;
};

} // namespace

// The list, clock and prompts are shared by all tests, and engines made in the tests work on them
// directly. Qt Test calls init by its name before each test and each data row.
class TestTariffEngine : public QObject {
    Q_OBJECT

private slots:
    void init();

    void minutesOfDay_data();
    void minutesOfDay();
    void isServiceValidAt_data();
    void isServiceValidAt();

    void findValidService_data();
    void findValidService();
    void findWarnsWhenNoneIsValid();
    void findSetsServiceFoundOnlyAfterTheWarning();
    void findConvertsOnlyWhatItMust();
    void findReadsTheMomentInTheSystemOrder();
    void findAndCostsFollowChangedDefinitions();

    void recordCosts_data();
    void recordCosts();
    void recordCostsFailures();
    void recordCostsWithSuppliedAllowance();
    void negotiationDelay_data();
    void negotiationDelay();
    void unreadableNegotiationDelay();

private:
    // Sorted, so a record's index follows from its name and not from the order in which it was
    // added.
    RecordList services_{RecordList::Order::Sorted};
    ManualClock clock_;
    RecordingPrompts prompts_;
};

void TestTariffEngine::init() {
    // The current date format is global, and some tests change it; without this line their setting
    // would leak into the next test.
    DateFormat::SetCurrent(MonthDayYear());
    services_.Clear();
    prompts_ = RecordingPrompts();
    // A Thursday at 10:15, inside the office hours: searches with an empty moment depend on it.
    clock_.SetNow(QDateTime(QDate(2026, 12, 24), QTime(10, 15)));
}

void TestTariffEngine::minutesOfDay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("minutes");
    QTest::newRow("midnight") << u"00:00"_s << qint64{0};
    QTest::newRow("last minute") << u"23:59"_s << qint64{1439};
    // Hours are characters one and two, minutes four and five; what stands between is skipped. 8 *
    // 60 + 30 = 510.
    QTest::newRow("third character not looked at") << u"08x30"_s << qint64{510};
    QTest::newRow("blank before digit") << u" 8: 5"_s << qint64{485};
    // 99 * 60 + 99 = 6039: the pieces are not held to 23 and 59.
    QTest::newRow("no range imposed") << u"99:99"_s << qint64{6039};
    // With one hour digit the hours piece is '8:', which is no number. The -1 marks rows that must
    // throw.
    QTest::newRow("unreadable") << u"8:00"_s << qint64{-1};
    QTest::newRow("empty") << QString() << qint64{-1};
}

void TestTariffEngine::minutesOfDay() {
    QFETCH(QString, text);
    QFETCH(qint64, minutes);
    if (minutes < 0) {
        QVERIFY_THROWS_EXCEPTION(ConversionError, MinutesOfDay(text));
    } else {
        QCOMPARE(MinutesOfDay(text), minutes);
    }
}

void TestTariffEngine::isServiceValidAt_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("valid");
    const QDate friday(2026, 12, 25);
    const QDate saturday(2026, 12, 26);
    // Times are compared in whole minutes, so the stop time includes its entire last minute:
    // 17:59:30 is still minute 1079.
    QTest::newRow("friday 17:59:30")
        << OfficeHours() << QDateTime(friday, QTime(17, 59, 30)) << true;
    // Minute 1080 is the first one past the stop time of 1079.
    QTest::newRow("friday 18:00") << OfficeHours() << QDateTime(friday, QTime(18, 0)) << false;
    QTest::newRow("friday 08:00") << OfficeHours() << QDateTime(friday, QTime(8, 0)) << true;
    // Seconds are dropped here too: this is minute 479, one before the start at 480.
    QTest::newRow("friday 07:59:59")
        << OfficeHours() << QDateTime(friday, QTime(7, 59, 59)) << false;
    QTest::newRow("saturday 10:00") << OfficeHours() << QDateTime(saturday, QTime(10, 0)) << false;
    QTest::newRow("whole day at midnight")
        << ServiceLine({}) << QDateTime(saturday, QTime(0, 0)) << true;
    QTest::newRow("whole day at 23:59:59")
        << ServiceLine({}) << QDateTime(saturday, QTime(23, 59, 59)) << true;
    // A moment must be at or after the start and at or before the stop. 23:00 is minute 1380, past
    // the start at 1320 but also past the stop at 360, and no minute satisfies both.
    QTest::newRow("across midnight is never") << ServiceLine({{ServiceField::StartTime, u"22:00"_s},
                                                              {ServiceField::Stoptime, u"06:00"_s}})
                                              << QDateTime(saturday, QTime(23, 0)) << false;
    // Only the text 0 closes a day; an empty flag or another letter leaves it open.
    QTest::newRow("empty weekday flag passes") << ServiceLine({{ServiceField::Sat, QString()}})
                                               << QDateTime(saturday, QTime(10, 0)) << true;
    QTest::newRow("other weekday flag passes")
        << ServiceLine({{ServiceField::Sat, u"N"_s}}) << QDateTime(saturday, QTime(10, 0)) << true;
    QTest::newRow("sunday flag") << ServiceLine({{ServiceField::Sun, u"0"_s}})
                                 << QDateTime(QDate(2026, 12, 27), QTime(10, 0)) << false;
    QTest::newRow("monday flag") << ServiceLine({{ServiceField::Mon, u"0"_s}})
                                 << QDateTime(QDate(2026, 12, 28), QTime(10, 0)) << false;
    // The weekday is checked before the times are converted, otherwise xx:xx would throw here.
    QTest::newRow("closed day ignores unreadable times")
        << ServiceLine({{ServiceField::Sat, u"0"_s}, {ServiceField::StartTime, u"xx:xx"_s}})
        << QDateTime(saturday, QTime(10, 0)) << false;
}

void TestTariffEngine::isServiceValidAt() {
    QFETCH(QString, record);
    QFETCH(QDateTime, moment);
    QFETCH(bool, valid);
    // The moment is passed as date and time, so this test does not depend on the current date
    // format.
    QCOMPARE(IsServiceValidAt(record, Moment{moment.date(), moment.time()}), valid);
}

// The index column is the place in the sorted list, not in the QStringList of the row.
void TestTariffEngine::findValidService_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("index");
    // The name begins with Z so that this line sorts after the others and is reached only when
    // they do not apply.
    const QString allDay = ServiceLine({{ServiceField::ServiceName, u"Zeta all day"_s}});
    QTest::newRow("office hours friday")
        << QStringList{OfficeHours(), allDay} << u"NET"_s << u"12/25/26 17:59:30"_s << 0;
    QTest::newRow("after office hours")
        << QStringList{OfficeHours(), allDay} << u"NET"_s << u"12/25/26 18:00:00"_s << 1;
    // Both are valid on Friday at 10:00. Alpha is added second but sorts first, so it wins with
    // index 0.
    QTest::newRow("first of two valid wins")
        << QStringList{allDay, OfficeHours(u"Alpha"_s)} << u"NET"_s << u"12/25/26 10:00"_s << 0;
    // Ids match regardless of case, whichever side is in capitals.
    QTest::newRow("lower-case id found by capitals")
        << QStringList{OfficeHours(u"A"_s, u"abc"_s), allDay} << u"ABC"_s << u"12/25/26 10:00"_s
        << 0;
    QTest::newRow("lower-case id found as written")
        << QStringList{allDay, OfficeHours(u"A"_s, u"abc"_s)} << u"abc"_s << u"12/25/26 10:00"_s
        << 0;
    // The first line is passed over for its id, and the lower-case net still finds NET at index 1.
    QTest::newRow("other id skipped") << QStringList{OfficeHours(u"A"_s, u"OTH"_s), allDay}
                                      << u"net"_s << u"12/26/26 10:00"_s << 1;
    // An empty moment text means the time of the clock, here the Thursday set by init.
    QTest::newRow("present moment")
        << QStringList{OfficeHours(), allDay} << u"NET"_s << QString() << 0;
}

void TestTariffEngine::findValidService() {
    QFETCH(QStringList, records);
    QFETCH(QString, id);
    QFETCH(QString, moment);
    QFETCH(int, index);
    for (const QString& record : records) {
        services_.Add(record);
    }
    TariffEngine engine(services_, clock_, prompts_);
    // No row expects 7, so the check below proves that a successful search stores its index.
    engine.SetLastServiceIndex(7);
    QCOMPARE(engine.FindValidService(id, moment), index);
    QVERIFY(engine.ServiceFound());
    QCOMPARE(engine.LastServiceIndex(), index);
    QVERIFY(prompts_.warnings.isEmpty());
}

void TestTariffEngine::findWarnsWhenNoneIsValid() {
    services_.Add(OfficeHours());
    services_.Add(ServiceLine({{ServiceField::ServiceName, u"Night"_s},
                               {ServiceField::StartTime, u"22:00"_s},
                               {ServiceField::Stoptime, u"06:00"_s}}));
    TariffEngine engine(services_, clock_, prompts_);
    // Set to something other than the 0 a failed search returns, so that the check below can tell
    // whether it was overwritten.
    engine.SetLastServiceIndex(1);
    // A failed search returns 0, which is also a valid index, so a caller has to ask ServiceFound.
    // The last index keeps its value.
    QCOMPARE(engine.FindValidService(u"ZZ"_s, QString()), 0);
    QVERIFY(!engine.ServiceFound());
    QCOMPARE(engine.LastServiceIndex(), 1);
    QCOMPARE(
        prompts_.warnings,
        QStringList{u"Cannot locate any service record for ZZ\r\n which is valid for this time"_s});

    // The night record never applies and the office is closed on Saturday.
    QCOMPARE(engine.FindValidService(u"NET"_s, u"12/26/26 23:00"_s), 0);
    QVERIFY(!engine.ServiceFound());
    QCOMPARE(prompts_.warnings.size(), 2);

    // Night sorts before Weekdays, so the office line is at index 1.
    QCOMPARE(engine.FindValidService(u"NET"_s, u"12/25/26 09:00"_s), 1);
    QVERIFY(engine.ServiceFound());

    RecordList none(RecordList::Order::Sorted);
    TariffEngine empty(none, clock_, prompts_);
    // An empty list is treated like any other failed search and does not throw.
    QCOMPARE(empty.FindValidService(u"NET"_s, QString()), 0);
    QVERIFY(!empty.ServiceFound());
}

// Plays a second search that starts while the first one still waits in its warning. The inner
// search succeeds and sets the flag to true; the outer one must set it to false after its warning
// returns. Setting it before the warning would leave the inner result standing.
void TestTariffEngine::findSetsServiceFoundOnlyAfterTheWarning() {
    services_.Add(OfficeHours());
    CallbackPrompts prompts;
    TariffEngine engine(services_, clock_, prompts);
    QList<bool> seenWhileOpen;
    prompts.onWarning = [&] {
        // Still true at this point: the engine starts with the flag set, and the failing search
        // has not cleared it yet.
        seenWhileOpen.append(engine.ServiceFound());
        // A tick while the box is open looks again and finds a tariff valid on a weekday.
        if (seenWhileOpen.size() == 1) {
            // Friday is open, so this search raises no warning. The size check above keeps the
            // callback from calling itself endlessly if it did. A failing QCOMPARE leaves only the
            // lambda, but the failure is still recorded.
            QCOMPARE(engine.FindValidService(u"NET"_s, u"12/25/26 10:00"_s), 0);
        }
    };
    QCOMPARE(engine.FindValidService(u"NET"_s, u"12/26/26 10:00"_s), 0);
    // One entry means exactly one warning, and its value shows that the flag was untouched while
    // the box was open.
    QCOMPARE(seenWhileOpen, QList<bool>{true});
    QVERIFY(!engine.ServiceFound());
}

void TestTariffEngine::findConvertsOnlyWhatItMust() {
    // A broken record of another id and one closed on the day are passed without a word.
    services_.Add(ServiceLine({{ServiceField::ServiceName, u"A broken"_s},
                               {ServiceField::Id, u"OTH"_s},
                               {ServiceField::StartTime, u"xx:xx"_s}}));
    // Closed on Friday only, so the same broken stop time is skipped on the 25th and must fail on
    // Thursday the 24th at the end of the test.
    services_.Add(ServiceLine({{ServiceField::ServiceName, u"B closed"_s},
                               {ServiceField::Fri, u"0"_s},
                               {ServiceField::Stoptime, u"yy:yy"_s}}));
    services_.Add(ServiceLine({{ServiceField::ServiceName, u"C open"_s}}));
    TariffEngine engine(services_, clock_, prompts_);
    // The names sort as A, B and C, so the open line is at index 2.
    QCOMPARE(engine.FindValidService(u"NET"_s, u"12/25/26 10:00"_s), 2);

    // A moment text that is none fails at the first record of the id, with no warning.
    try {
        engine.FindValidService(u"NET"_s, u"12/32/26 10:00"_s);
        QFAIL("no error");
    } catch (const ConversionError& error) {
        // The message quotes the whole moment text, not just the day that is out of range.
        QCOMPARE(error.Message(), u"'12/32/26 10:00' is not a valid date and time"_s);
    }
    QVERIFY(prompts_.warnings.isEmpty());
    // An id without records never reads the moment: the warning comes instead.
    QCOMPARE(engine.FindValidService(u"ZZ"_s, u"no moment"_s), 0);
    QCOMPARE(prompts_.warnings.size(), 1);
    // On an open day the broken stop time of the id fails.
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             engine.FindValidService(u"NET"_s, u"12/24/26 10:00"_s));
}

void TestTariffEngine::findReadsTheMomentInTheSystemOrder() {
    // Open only on Tuesdays and only for the minute 10:15, so a date read in the wrong order or
    // year hardly finds it by chance.
    services_.Add(ServiceLine({{ServiceField::Mon, u"0"_s},
                               {ServiceField::Wed, u"0"_s},
                               {ServiceField::Thu, u"0"_s},
                               {ServiceField::Fri, u"0"_s},
                               {ServiceField::Sat, u"0"_s},
                               {ServiceField::Sun, u"0"_s},
                               {ServiceField::StartTime, u"10:15"_s},
                               {ServiceField::Stoptime, u"10:15"_s}}));
    TariffEngine engine(services_, clock_, prompts_);
    // Day first: read with the month first, 24 would be no month. The two-digit year must also
    // mean 1996, since 24 December 2096 is a Monday, when the line is closed.
    DateFormat::SetCurrent(DayMonthYear(u'/'));
    // 24 December 1996 was a Tuesday.
    QCOMPARE(engine.FindValidService(u"NET"_s, u"24/12/96 10:15"_s), 0);
    QVERIFY(engine.ServiceFound());
    DateFormat::SetCurrent(YearMonthDay(u'-'));
    // The 59 seconds still belong to minute 10:15, which is both start and stop.
    QCOMPARE(engine.FindValidService(u"NET"_s, u"1996-12-24 10:15:59"_s), 0);
    QVERIFY(engine.ServiceFound());
    // A date without a year is in the year of the engine's clock: 22 December 2026 is a Tuesday.
    DateFormat::SetCurrent(DayMonthYear(u'.'));
    QCOMPARE(engine.FindValidService(u"NET"_s, u"22.12 10:15"_s), 0);
    QVERIFY(engine.ServiceFound());
    // In 2027 the 22nd of December is a Wednesday, a closed day. The same engine must notice, so
    // the year is taken from the clock at each call and not kept.
    clock_.SetNow(QDateTime(QDate(2027, 6, 1), QTime(12, 0)));
    QCOMPARE(engine.FindValidService(u"NET"_s, u"22.12 10:15"_s), 0);
    // The index is 0 both times; only the flag shows that the second search failed.
    QVERIFY(!engine.ServiceFound());
}

// The engine reads the tariff lines into numbers once; a line added, deleted or replaced after
// that is seen at the next call, as the service dialog's Apply and Delete need.
void TestTariffEngine::findAndCostsFollowChangedDefinitions() {
    services_.Add(OfficeHours(u"B office"_s));
    TariffEngine engine(services_, clock_, prompts_);
    const QString friday = u"12/25/26 10:15"_s;
    QCOMPARE(engine.FindValidService(u"net"_s, friday), 0);
    // The office line sets no prices, so its costs are zero and differ from those of the line
    // added next.
    QCOMPARE(engine.RecordCosts(0, u"00:10:00"_s, friday), u"00.00\t00.00\t00.00"_s);

    // A sorts before B, so this line takes index 0 and moves the office line to 1. Numbers kept
    // from before would now belong to the wrong index.
    services_.Add(ServiceLine({{ServiceField::ServiceName, u"A any"_s},
                               {ServiceField::Id, u"Net"_s},
                               {ServiceField::TelecomCost, u"000.1000"_s}}));
    QCOMPARE(engine.FindValidService(u"NET"_s, friday), 0);
    // Ten minutes at 0.10 a minute make 1.00 for telecom; the service itself is free.
    QCOMPARE(engine.RecordCosts(0, u"00:10:00"_s, friday), u"01.00\t00.00\t01.00"_s);
    QCOMPARE(engine.RecordCosts(1, u"00:10:00"_s, friday), u"00.00\t00.00\t00.00"_s);

    // Removes the line with the price, so the office line is back at index 0 and the costs return
    // to zero.
    services_.Delete(0);
    QCOMPARE(engine.FindValidService(u"NET"_s, friday), 0);
    QCOMPARE(engine.RecordCosts(0, u"00:10:00"_s, friday), u"00.00\t00.00\t00.00"_s);
    // Replaces a line without changing how many there are, so comparing list sizes would not
    // reveal the change.
    services_.Put(0, OfficeHours(u"B office"_s, u"WEB"_s));
    QCOMPARE(engine.FindValidService(u"WEB"_s, friday), 0);
    QVERIFY(prompts_.warnings.isEmpty());
    // The replaced line no longer answers to NET, so this search fails and gives the first warning
    // of the test.
    engine.FindValidService(u"NET"_s, friday);
    QCOMPARE(prompts_.warnings.size(), 1);
}

// The costs are three amounts separated by tabs: telecom, service and their sum.
void TestTariffEngine::recordCosts_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("costs");
    // 30 minutes at 0.10 make 3.00, and half an hour at 1.80 makes 0.90. The basis 1 charges by
    // the hour; without it the price counts by the minute.
    QTest::newRow("minute telecom and hourly service")
        << ServiceLine({{ServiceField::TelecomCost, u"000.1000"_s},
                        {ServiceField::ServiceCost, u"001.8000"_s},
                        {ServiceField::ServiceBasis, u"1"_s}})
        << u"00:30:00"_s << u"03.00\t00.90\t03.90"_s;
    QTest::newRow("prices zero") << ServiceLine({}) << u"01:00:00"_s << u"00.00\t00.00\t00.00"_s;
    // A price that cannot be read counts as zero and does not throw, unlike a bad duration or
    // moment.
    QTest::newRow("prices unreadable") << ServiceLine({{ServiceField::TelecomCost, u"   .    "_s},
                                                       {ServiceField::ServiceCost, u"x"_s}})
                                       << u"01:00:00"_s << u"00.00\t00.00\t00.00"_s;
    // The telecom price has three digits before the point and none may be lost: 123.45 plus one
    // minute at 0.50 makes 123.95.
    QTest::newRow("three-digit units") << ServiceLine({{ServiceField::TelecomCost, u"123.4500"_s},
                                                       {ServiceField::TelecomBasis, u"3"_s},
                                                       {ServiceField::ServiceCost, u"000.5000"_s}})
                                       << u"00:01:00"_s << u"123.45\t00.50\t123.95"_s;
    // Ten hours are 36000 seconds, more than a signed 16-bit number holds. 600 minutes at 1.00
    // make 600.00, and 10 hours at 3.60 make 36.00.
    QTest::newRow("ten hours beyond 16 bits")
        << ServiceLine({{ServiceField::TelecomCost, u"001.0000"_s},
                        {ServiceField::ServiceCost, u"003.6000"_s},
                        {ServiceField::ServiceBasis, u"1"_s}})
        << u"10:00:00"_s << u"600.00\t36.00\t636.00"_s;
    // Uses the nine-character duration: 6000 minutes at 0.10 and at 0.05.
    QTest::newRow("hundred hours") << ServiceLine({{ServiceField::TelecomCost, u"000.1000"_s},
                                                   {ServiceField::ServiceCost, u"000.0500"_s}})
                                   << u"100:00:00"_s << u"600.00\t300.00\t900.00"_s;
}

void TestTariffEngine::recordCosts() {
    QFETCH(QString, record);
    QFETCH(QString, duration);
    QFETCH(QString, costs);
    services_.Add(record);
    TariffEngine engine(services_, clock_, prompts_);
    QCOMPARE(engine.RecordCosts(0, duration, u"12/24/26 10:15"_s), costs);
}

void TestTariffEngine::recordCostsFailures() {
    TariffEngine engine(services_, clock_, prompts_);
    try {
        // The list is still empty, so even index 0 is out of bounds.
        engine.RecordCosts(0, u"00:10:00"_s, u"12/24/26 10:15"_s);
        QFAIL("no error");
    } catch (const ListIndexError& error) {
        QCOMPARE(error.Message(), u"List index out of bounds"_s);
    }
    services_.Add(ServiceLine({{ServiceField::FreeAllowance, u"1"_s}}));
    // One past the last record; the next check takes the other side with -1.
    QVERIFY_THROWS_EXCEPTION(ListIndexError,
                             engine.RecordCosts(1, u"00:10:00"_s, u"12/24/26 10:15"_s));
    QVERIFY_THROWS_EXCEPTION(ListIndexError,
                             engine.RecordCosts(-1, u"00:10:00"_s, u"12/24/26 10:15"_s));
    // A single hour digit is no valid duration, and the failure reaches the caller instead of
    // becoming a zero cost.
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             engine.RecordCosts(0, u"0:10:00"_s, u"12/24/26 10:15"_s));
    try {
        // The line has a free allowance, and a moment that cannot be read must fail here, with the
        // whole text in the message.
        engine.RecordCosts(0, u"00:10:00"_s, u"12/24/26 10h15"_s);
        QFAIL("no error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), u"'12/24/26 10h15' is not a valid date and time"_s);
    }
}

void TestTariffEngine::recordCostsWithSuppliedAllowance() {
    services_.Add(ServiceLine({{ServiceField::ServiceCost, u"003.6000"_s},
                               {ServiceField::ServiceBasis, u"1"_s},
                               {ServiceField::FreeAllowance, u"1"_s},
                               {ServiceField::MonthStart, u"15"_s}}));
    TariffEngine engine(services_, clock_, prompts_);
    // Starts at a day the record does not use, so the 15 checked below proves that the source was
    // asked.
    int askedDay = 0;
    const QString costs = engine.RecordCosts(0, u"01:00:00"_s, u"12/24/26 10:15"_s,
                                             [&](const QString&, const QString&, int startDay) {
                                                 // The start day is the record's MonthStart, already
                                                 // converted from text to a number.
                                                 askedDay = startDay;
                                                 return qint64{30000};
                                             });
    // One hour at 3.60 an hour would cost 03.60 without the allowance, so the zero shows that it
    // was applied.
    QCOMPARE(costs, u"00.00\t00.00\t00.00"_s);
    QCOMPARE(askedDay, 15);
    // Without an allowance source the log counts as empty: the whole hour is free.
    QCOMPARE(engine.RecordCosts(0, u"01:00:00"_s, u"12/24/26 10:15"_s), u"00.00\t00.00\t00.00"_s);
}

void TestTariffEngine::negotiationDelay_data() {
    QTest::addColumn<QString>("negDelay");
    QTest::addColumn<bool>("addDelay");
    QTest::addColumn<qint64>("delayMs");
    // The field holds seconds and the result is in milliseconds: 5 * 1000 = 5000.
    QTest::newRow("padded seconds") << u" 5"_s << true << qint64{5000};
    QTest::newRow("not asked for") << u" 5"_s << false << qint64{0};
    QTest::newRow("two digits") << u"99"_s << true << qint64{99000};
    // An unreadable delay is not read when none is asked for.
    QTest::newRow("unreadable, not asked for") << u"5 "_s << false << qint64{0};
}

void TestTariffEngine::negotiationDelay() {
    QFETCH(QString, negDelay);
    QFETCH(bool, addDelay);
    QFETCH(qint64, delayMs);
    const QString tariff = ServiceLine({{ServiceField::NegDelay, negDelay}});
    // Called on the class with just the tariff line, so it needs no engine, list or clock.
    QCOMPARE(TariffEngine::NegotiationDelayOf(tariff, addDelay), delayMs);
}

void TestTariffEngine::unreadableNegotiationDelay() {
    const QString tariff = ServiceLine({{ServiceField::NegDelay, u"5 "_s}});
    // The same text passes in the table above when no delay is asked for. Asked for, the trailing
    // blank makes it unreadable, and the error is thrown rather than taken as no delay.
    QVERIFY_THROWS_EXCEPTION(ConversionError, TariffEngine::NegotiationDelayOf(tariff, true));
}

// Warnings go to recording prompts and not to real boxes, so no window system is needed.
QTEST_GUILESS_MAIN(TestTariffEngine)
#include "test_tariff_engine.moc"

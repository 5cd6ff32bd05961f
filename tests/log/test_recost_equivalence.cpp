#include "LiteralRules.h"
#include "LogTestLines.h"
#include "RecordLines.h"
#include "log/LineRecost.h"
#include "log/Totals.h"
#include "records/Errors.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Tariffs of three ids with free allowances restarting on various days, one of them valid only
// on weekdays (a weekend record has no valid tariff and is costed with the first one, under
// another id's allowance).
QStringList Services() {
    // Ids A and C have two tariffs each, with different free times and start days, so the
    // allowance limit depends on the tariff chosen while the seconds used are counted by id alone.
    // Start days 29 and 31 are missing from some months, which exercises the turn of the allowance
    // month.
    return {ServiceLine({{ServiceField::ServiceName, QStringLiteral("A day")},
                         {ServiceField::Id, QStringLiteral("A")},
                         {ServiceField::Sat, QStringLiteral("0")},
                         {ServiceField::Sun, QStringLiteral("0")},
                         {ServiceField::StartTime, QStringLiteral("08:00")},
                         {ServiceField::Stoptime, QStringLiteral("19:59")},
                         {ServiceField::TelecomCost, QStringLiteral("000.1000")},
                         {ServiceField::ServiceCost, QStringLiteral("000.0500")},
                         {ServiceField::FreeAllowance, QStringLiteral("1")},
                         {ServiceField::FreeTime, QStringLiteral("002:00")},
                         {ServiceField::MonthStart, QStringLiteral("15")}}),
            ServiceLine({{ServiceField::ServiceName, QStringLiteral("A night")},
                         {ServiceField::Id, QStringLiteral("A")},
                         {ServiceField::ServiceCost, QStringLiteral("001.2000")},
                         {ServiceField::ServiceBasis, QStringLiteral("1")},
                         {ServiceField::ServiceChargeMinute, QStringLiteral("1")},
                         {ServiceField::FreeAllowance, QStringLiteral("1")},
                         {ServiceField::FreeTime, QStringLiteral("001:30")},
                         {ServiceField::MonthStart, QStringLiteral("31")}}),
            ServiceLine({{ServiceField::ServiceName, QStringLiteral("B any")},
                         {ServiceField::Id, QStringLiteral("B")},
                         {ServiceField::ServiceCost, QStringLiteral("000.1000")},
                         {ServiceField::ServiceBasis, QStringLiteral("2")},
                         {ServiceField::SUnitSecs, QStringLiteral("030.00")},
                         {ServiceField::FreeAllowance, QStringLiteral("1")},
                         {ServiceField::FreeTime, QStringLiteral("000:45")},
                         {ServiceField::MonthStart, QStringLiteral("  ")}}),
            ServiceLine({{ServiceField::ServiceName, QStringLiteral("C weekdays")},
                         {ServiceField::Id, QStringLiteral("C")},
                         {ServiceField::Sat, QStringLiteral("0")},
                         {ServiceField::Sun, QStringLiteral("0")},
                         {ServiceField::ServiceCost, QStringLiteral("000.0300")},
                         {ServiceField::FreeAllowance, QStringLiteral("1")},
                         {ServiceField::FreeTime, QStringLiteral("003:00")},
                         {ServiceField::MonthStart, QStringLiteral("29")}}),
            ServiceLine({{ServiceField::ServiceName, QStringLiteral("C weekdays dear")},
                         {ServiceField::Id, QStringLiteral("C")},
                         {ServiceField::ServiceCost, QStringLiteral("000.0900")},
                         {ServiceField::FreeAllowance, QStringLiteral("1")},
                         {ServiceField::FreeTime, QStringLiteral("000:20")},
                         {ServiceField::MonthStart, QStringLiteral("01")},
                         {ServiceField::Sat, QStringLiteral("0")}})};
}

// Describes one kind of random log. The double fields are chances from 0 to 1, drawn anew for each
// record.
struct LogShape {
    int records = 0;
    // Chance that a record repeats the moment of the one before it, which tests the rule that
    // equal moments do not count towards the allowance.
    double sameMoment = 0;
    double handEdited = 0;
    // Drawn only for records that were not hand edited: with handEdited 0.03 and longData 0.2,
    // about 0.97 * 0.2 = 19.4% of the lines are long.
    double longData = 0;
    enum class Order { Sorted, SwappedPairs, Shuffled } order = Order::Sorted;
    // When set, the recost starts at a random position instead of at the first record, so the
    // lines before it must stay untouched yet still count towards the allowance.
    bool anyPosition = false;
    // Dates written without their year, which is then the clock's (2024, a leap year) for the
    // record's own moment and the present year for the other records' moments.
    double yearless = 0;
    // Times written otherwise than as hours and minutes.
    double oddTimes = 0;
    // Dates cut short, or with more after them.
    double oddDates = 0;
    // Has to be made current before RandomLog runs, which reads the separators from
    // DateFormat::Current() and not from here.
    DateFormat format;
};

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// A line that a hand edit left as the program would not write it.
QString HandEdited(QRandomGenerator& random, const QString& date, const QString& time,
                   const QString& duration, const QString& id) {
    const QString name = QStringLiteral("Net");
    // Values 0 to 8 have a case each and 9 falls to the default, so every kind of damage is
    // equally likely.
    switch (random.bounded(10)) {
    case 0:
        // 30 February does not exist. The slashes are fixed here, whatever separator the row under
        // test uses.
        return LogLine(QStringLiteral("02/30/24"), time, duration, id);
    case 1:
        return LogLine(date, time, QStringLiteral("00:1x:00"), id);
    case 2:
        // The line ends after the duration, so it has no Id field; the next case has no duration
        // either.
        return QStringList{date, time, name, duration}.join(u'\t');
    case 3:
        return date + u'\t' + time;
    case 4:
        // With the ":00" that the recost appends, a time such as 08:15 becomes 08:15:30:00.
        return LogLine(date, time + QStringLiteral(":30"), duration, id);
    case 5:
        return LogLine(date, time.left(2), duration, id);
    case 6:
        // Keeps the month and day of a full date, "02/29" from "02/29/24".
        return LogLine(date.left(5), time, duration, id);
    case 7:
        // Cost fields that are not numbers in the expected form; a recost replaces them without
        // reading them.
        return QStringList{
            date,      time,      name, duration, QStringLiteral("abc"), QStringLiteral("1,5"),
            QString(), QString(), id}
            .join(u'\t');
    case 8:
        return LogLine(date, time, QStringLiteral("100:00:00"), id);
    default:
        return LogLine(date, time, QStringLiteral("ab:cd:ef"), id);
    }
}

// A Time field that reads as a moment otherwise than hh:mm, or only with ":00" after it, or
// only without it.
QString OddTime(QRandomGenerator& random, const QString& time) {
    const QChar separator = DateFormat::Current().timeSeparator;
    // For 13:45 and a colon the cases give in turn "13:45:30", "13", "13:45 PM", " 13:45", "13:45
    // ", "1:45" and an empty field. Some of these read as another hour than the one drawn, so a
    // log generated in order may not be in order as read.
    switch (random.bounded(7)) {
    case 0:
        return time + separator + QStringLiteral("30");
    case 1:
        return time.left(2);
    case 2:
        return time + QStringLiteral(" PM");
    case 3:
        return u' ' + time;
    case 4:
        return time + u' ';
    case 5:
        return time.left(1) + separator + time.right(2);
    default:
        return QString();
    }
}

// A Date field that leaves the Time field's numbers to be read as part of the date, or holds
// part of a time itself.
QString OddDate(QRandomGenerator& random, const QString& date) {
    const QChar separator = DateFormat::Current().dateSeparator;
    // For 02/29/24 the cases give "02/", "02/29/24/", "02/29/24 09:", "02/29/24 9" and an empty
    // field. The Time field is joined on after a space, so the third becomes "02/29/24 09: 08:15".
    switch (random.bounded(5)) {
    case 0:
        return date.left(3);
    case 1:
        return date + separator;
    case 2:
        return date + u' ' + QStringLiteral("09") + DateFormat::Current().timeSeparator;
    case 3:
        return date + QStringLiteral(" 9");
    default:
        return QString();
    }
}

// Gives the same log for the same generator state, shape and current DateFormat. Both tests rely
// on this to repeat a log from its seed, so adding or moving a draw changes every log that follows
// it.
QStringList RandomLog(QRandomGenerator& random, const LogShape& shape) {
    // "b" differs from a tariff's id in case only, and "D" is the id of no tariff.
    static const QStringList ids{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                 QStringLiteral("b"), QStringLiteral("D")};
    // Moments from November to April: a turn of the year, a 29 February, months of 30 and 31 days.
    QDateTime moment(QDate(2023, 11, 1), QTime(0, 0));
    QStringList lines;
    for (int i = 0; i < shape.records; ++i) {
        // The first record always moves on from the starting moment. A step is 1 to 4319 minutes,
        // just under three days, as the upper bound is excluded; moments therefore never go back
        // before the order is changed below.
        if (i == 0 || random.generateDouble() >= shape.sameMoment) {
            moment = moment.addSecs(60 * random.bounded(1, 3 * 24 * 60));
        }
        const QChar dateSeparator = DateFormat::Current().dateSeparator;
        const QString monthAndDay =
            TwoDigits(moment.date().month()) + dateSeparator + TwoDigits(moment.date().day());
        // Drawn only for the shapes that have them, so that the other shapes' logs stay alike.
        const bool yearless = shape.yearless > 0 && random.generateDouble() < shape.yearless;
        const QString written =
            yearless ? monthAndDay
                     : monthAndDay + dateSeparator + TwoDigits(moment.date().year() % 100);
        const bool oddDate = shape.oddDates > 0 && random.generateDouble() < shape.oddDates;
        const QString date = oddDate ? OddDate(random, written) : written;
        const QString clock = TwoDigits(moment.time().hour()) +
                              DateFormat::Current().timeSeparator +
                              TwoDigits(moment.time().minute());
        const bool oddTime = shape.oddTimes > 0 && random.generateDouble() < shape.oddTimes;
        const QString time = oddTime ? OddTime(random, clock) : clock;
        // From 0 to 5399 seconds: the longest is 01:29:59, and a call of no length can occur.
        const int seconds = random.bounded(0, 5400);
        const QString duration = TwoDigits(seconds / 3600) + u':' + TwoDigits(seconds / 60 % 60) +
                                 u':' + TwoDigits(seconds % 60);
        const QString id = ids.at(random.bounded(static_cast<int>(ids.size())));
        // These two chances are drawn even when they are 0, unlike the odd dates and times above.
        // Nothing is below 0, so such a draw picks nothing but still advances the generator.
        if (random.generateDouble() < shape.handEdited) {
            lines << HandEdited(random, date, time, duration, id);
        } else if (random.generateDouble() < shape.longData) {
            // Without its cost fields the line fits; rebuilt with them it is cut, mostly in the Id.
            lines << QStringList{date,
                                 time,
                                 QStringLiteral("Net"),
                                 duration,
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(random.bounded(200, 226), u'd'),
                                 id}
                         .join(u'\t');
        } else {
            lines << LogLine(date, time, duration, id);
        }
    }
    switch (shape.order) {
    case LogShape::Order::Sorted:
        break;
    case LogShape::Order::SwappedPairs:
        // 120 records give 1 + 120 / 20 = 7 swaps. Both positions may be the same, in which case
        // that swap changes nothing.
        for (int swaps = 1 + shape.records / 20; swaps > 0; --swaps) {
            lines.swapItemsAt(random.bounded(shape.records), random.bounded(shape.records));
        }
        break;
    case LogShape::Order::Shuffled:
        std::shuffle(lines.begin(), lines.end(), random);
        break;
    }
    return lines;
}

// Everything a recost leaves behind that is compared: the lines, the error that stopped it, the
// warnings shown, and the engine's record of its last tariff search.
struct Outcome {
    QStringList lines;
    QString error;
    QStringList warnings;
    bool serviceFound = false;
    int lastServiceIndex = 0;
};

// Each run gets its own fixture, so neither engine state nor warnings carry over from one recost
// to the next.
template <typename Recost> Outcome RecostWith(const QStringList& log, Recost recost) {
    LogFixture fixture;
    for (const QString& service : Services()) {
        fixture.services.Add(service);
    }
    // The fixed date makes the results independent of the day the tests run, since the clock's
    // year completes dates written without one.
    fixture.clock.SetNow(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    for (const QString& line : log) {
        fixture.lines.Add(line);
    }
    Outcome outcome;
    // Only these two errors count as outcomes; an exception of another type leaves the function
    // and fails the test.
    try {
        recost(fixture);
    } catch (const ConversionError& error) {
        outcome.error = QStringLiteral("conversion: ") + error.Message();
    } catch (const ListIndexError& error) {
        outcome.error = QStringLiteral("list index: ") + error.Message();
    }
    // Read after the catch blocks, so that a recost that stopped halfway still yields the lines it
    // had rewritten by then.
    outcome.lines = LinesOf(fixture.lines);
    outcome.warnings = fixture.prompts.warnings;
    outcome.serviceFound = fixture.engine.ServiceFound();
    outcome.lastServiceIndex = fixture.engine.LastServiceIndex();
    return outcome;
}

// The recost of the log read a line at a time, each line put back as it comes out, when it
// holds; false, with the lines as they were and no warning told, when it does not.
bool RecostLineByLine(LogFixture& fixture, int position) {
    LineRecost recost(fixture.engine, position);
    QStringList made;
    std::optional<ConversionError> failed;
    for (int i = 0; i < fixture.lines.Count(); ++i) {
        if (failed) {
            recost.Skip(fixture.lines.View(i));
            continue;
        }
        try {
            made << recost.Add(fixture.lines.View(i)).toString();
        } catch (const ConversionError& error) {
            failed = error;
        }
    }
    if (!recost.Holds()) {
        fixture.prompts.warnings.clear();
        return false;
    }
    for (int i = 0; i < made.size(); ++i) {
        fixture.lines.Put(i, made.at(i));
    }
    if (failed) {
        throw *failed;
    }
    return true;
}

// One change of the log through the store: a record added, a record replaced by another that may
// begin elsewhere, or a few records deleted. Returns the first position it touched.
int ChangeLog(LogStore& store, QRandomGenerator& random, const LogShape& shape) {
    const RecordList& lines = store.Lines();
    LogShape few = shape;
    // The replacement records come from a short log that starts again at 1 November. Twelve steps
    // of under three days reach early December at most, so additions tend to fall early in the log
    // and leave many records after them to recost.
    few.records = 12;
    const QStringList others = RandomLog(random, few);
    const QString other = others.at(random.bounded(static_cast<int>(others.size())));
    const int count = lines.Count();
    // An empty log can only be added to: the other changes need an existing record to pick.
    switch (count == 0 ? 0 : random.bounded(4)) {
    case 0:
        return store.InsertLogRecord(-1, other);
    case 1: {
        const int replaced = random.bounded(count);
        // The new record may land before or after the old place. Replacing 40 with a record that
        // goes to 10 touches the log from 10; if it goes to 90, the log has changed from 40 on.
        return qMin(replaced, store.InsertLogRecord(replaced, other));
    }
    case 2: {
        // The same record under another duration or id, in its place.
        const int replaced = random.bounded(count);
        const QString line = lines.Get(replaced);
        // The duration comes from the other record in both cases, and the id does so half the
        // time. The date and time stay, so the record keeps its moment while the allowance used
        // after it changes.
        const QString changed =
            LogLine(TabField(line, LogField::Date), TabField(line, LogField::Time),
                    TabField(other, LogField::Duration),
                    TabField(random.bounded(2) == 0 ? line : other, LogField::Id));
        return qMin(replaced, store.InsertLogRecord(replaced, changed));
    }
    default: {
        QList<int> rows;
        // Now and then more records than the recost compares one by one.
        for (int n = random.bounded(8) == 0 ? 150 : random.bounded(1, 4); n > 0; --n) {
            rows << random.bounded(count);
        }
        store.DeleteRecords(rows);
        // Rows after a deleted one move up, so the lowest row is the first position whose content
        // changes. At least one row is always drawn, so there is a smallest element.
        return *std::min_element(rows.cbegin(), rows.cend());
    }
    }
}

} // namespace

class TestRecostEquivalence : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, also when a check has returned early,
    // so the separators of one row do not reach the next.
    void init() { DateFormat::SetCurrent(DateFormat{}); }
    void cleanup() { DateFormat::SetCurrent(DateFormat{}); }
    void fastRecostMatchesTheLiteralRule_data();
    void fastRecostMatchesTheLiteralRule();
    void changesRecostAsAFullRecostWould_data() { fastRecostMatchesTheLiteralRule_data(); }
    void changesRecostAsAFullRecostWould();
};

// The rows serve both tests. The logs column is the number of seeds tried; the second test uses
// half of them.
void TestRecostEquivalence::fastRecostMatchesTheLiteralRule_data() {
    QTest::addColumn<LogShape>("shape");
    QTest::addColumn<int>("logs");
    const auto shape = [](double sameMoment, double handEdited, double longData,
                          LogShape::Order order, bool anyPosition) {
        LogShape made;
        made.records = 120;
        made.sameMoment = sameMoment;
        made.handEdited = handEdited;
        made.longData = longData;
        made.order = order;
        made.anyPosition = anyPosition;
        return made;
    };
    QTest::newRow("sorted") << shape(0.2, 0, 0, LogShape::Order::Sorted, false) << 40;
    QTest::newRow("sorted, many equal moments")
        << shape(0.6, 0, 0, LogShape::Order::Sorted, false) << 20;
    QTest::newRow("sorted from any position")
        << shape(0.2, 0, 0, LogShape::Order::Sorted, true) << 40;
    QTest::newRow("sorted with hand edits")
        << shape(0.2, 0.03, 0, LogShape::Order::Sorted, true) << 80;
    QTest::newRow("lines cut when rebuilt")
        << shape(0.2, 0, 0.3, LogShape::Order::Sorted, true) << 30;
    QTest::newRow("swapped pairs") << shape(0.2, 0, 0, LogShape::Order::SwappedPairs, true) << 40;
    QTest::newRow("shuffled") << shape(0.2, 0, 0, LogShape::Order::Shuffled, true) << 30;
    QTest::newRow("shuffled with hand edits and long lines")
        << shape(0.3, 0.03, 0.2, LogShape::Order::Shuffled, true) << 60;
    // Odd rows start from any position and have no hand edits or long lines, so a difference
    // points to the way dates and times are read. A chance of 0.02 gives about 2.4 odd records in
    // a log of 120.
    const auto odd = [&](double yearless, double oddTimes, double oddDates, LogShape::Order order,
                         QChar dateSeparator, QChar timeSeparator) {
        LogShape made = shape(0.2, 0, 0, order, true);
        made.yearless = yearless;
        made.oddTimes = oddTimes;
        made.oddDates = oddDates;
        made.format.dateSeparator = dateSeparator;
        made.format.timeSeparator = timeSeparator;
        return made;
    };
    QTest::newRow("dates without a year")
        << odd(0.5, 0, 0, LogShape::Order::Sorted, u'/', u':') << 40;
    QTest::newRow("dates without a year, shuffled")
        << odd(0.5, 0, 0, LogShape::Order::Shuffled, u'/', u':') << 20;
    QTest::newRow("times not of hours and minutes")
        << odd(0, 0.02, 0, LogShape::Order::Sorted, u'/', u':') << 80;
    QTest::newRow("dates not of three numbers")
        << odd(0, 0, 0.02, LogShape::Order::Sorted, u'/', u':') << 80;
    QTest::newRow("times with a point") << odd(0, 0, 0, LogShape::Order::Sorted, u'/', u'.') << 10;
    QTest::newRow("dates with a colon")
        << odd(0.2, 0.02, 0, LogShape::Order::Sorted, u':', u':') << 30;
    QTest::newRow("dates with a colon, not of three numbers")
        << odd(0, 0, 0.02, LogShape::Order::Sorted, u':', u':') << 80;
}

void TestRecostEquivalence::fastRecostMatchesTheLiteralRule() {
    QFETCH(LogShape, shape);
    QFETCH(int, logs);
    int fullRuns = 0;
    int heldRuns = 0;
    DateFormat::SetCurrent(shape.format);
    for (int seed = 1; seed <= logs; ++seed) {
        QRandomGenerator random(static_cast<quint32>(seed));
        const QStringList log = RandomLog(random, shape);
        const int position = shape.anyPosition ? random.bounded(shape.records + 1) : 0;
        const Outcome literal = RecostWith(log, [&](LogFixture& fixture) {
            LiteralRecostFrom(fixture.lines, fixture.engine, fixture.clock, position);
        });
        // The store recosts alike whether it has read the lines' moments (as a load does) or not,
        // and so does a recost of the log read a line at a time.
        for (const int way : {0, 1, 2}) {
            const Outcome fast = RecostWith(log, [&](LogFixture& fixture) {
                if (way == 2 && RecostLineByLine(fixture, position)) {
                    ++heldRuns;
                    return;
                }
                if (way == 1) {
                    fixture.store.InMomentOrder();
                }
                fixture.store.RecostFrom(position);
            });
            const QByteArray where = "seed " + QByteArray::number(seed) + ", from " +
                                     QByteArray::number(position) +
                                     (way == 1   ? ", moments read"
                                      : way == 2 ? ", line by line"
                                                 : "");
            QVERIFY2(fast.error == literal.error,
                     QByteArray(where + ": " + fast.error.toUtf8() + " / " + literal.error.toUtf8())
                         .constData());
            for (qsizetype i = 0; i < log.size(); ++i) {
                QVERIFY2(fast.lines.at(i) == literal.lines.at(i),
                         QByteArray(where + ", line " + QByteArray::number(i)).constData());
            }
            QVERIFY2(fast.warnings == literal.warnings, where.constData());
            QCOMPARE(fast.serviceFound, literal.serviceFound);
            QCOMPARE(fast.lastServiceIndex, literal.lastServiceIndex);
        }
        fullRuns += literal.error.isEmpty() ? 1 : 0;
    }
    // Hand-edited logs stop early; the table only earns its keep if most of them recost whole.
    if (shape.handEdited == 0 && shape.yearless == 0 && shape.oddTimes == 0 &&
        shape.oddDates == 0 && shape.format.timeSeparator == u':') {
        QCOMPARE(fullRuns, logs);
    }
    // A log in moment order is recosted a line at a time.
    if (shape.order == LogShape::Order::Sorted && shape.handEdited == 0 && shape.oddTimes == 0 &&
        shape.oddDates == 0 && shape.yearless == 0 && shape.format.timeSeparator == u':') {
        QCOMPARE(heldRuns, logs);
    }
}

// On a costed log, recosting only what a few changes can reach leaves every line as the literal
// rule recosting from the first touched position leaves it, and the kept totals as the totals
// summed anew.
void TestRecostEquivalence::changesRecostAsAFullRecostWould() {
    QFETCH(LogShape, shape);
    QFETCH(int, logs);
    DateFormat::SetCurrent(shape.format);
    int compared = 0;
    for (int seed = 1; seed <= logs / 2; ++seed) {
        // Costed until a recost changes nothing more: a line cut when costed has lost its Id
        // and costs otherwise the next time.
        QRandomGenerator costing(static_cast<quint32>(seed));
        const Outcome costed = RecostWith(RandomLog(costing, shape), [&](LogFixture& fixture) {
            QStringList before;
            while (before != LinesOf(fixture.lines)) {
                before = LinesOf(fixture.lines);
                LiteralRecostFrom(fixture.lines, fixture.engine, fixture.clock, 0);
            }
        });
        if (!costed.error.isEmpty()) {
            continue;
        }
        const int changes = 1 + seed % 3;
        QRandomGenerator literalChanges(static_cast<quint32>(seed));
        const Outcome literal = RecostWith(costed.lines, [&](LogFixture& fixture) {
            int from = std::numeric_limits<int>::max();
            for (int n = 0; n < changes; ++n) {
                from = qMin(from, ChangeLog(fixture.store, literalChanges, shape));
            }
            LiteralRecostFrom(fixture.lines, fixture.engine, fixture.clock, from);
        });
        QRandomGenerator fastChanges(static_cast<quint32>(seed));
        QString totals;
        QString summed;
        const Outcome fast = RecostWith(costed.lines, [&](LogFixture& fixture) {
            // Known to hold its costs, so that only what the changes reach is recosted.
            while (fixture.store.CheckCosts(1 + seed % 50)) {
            }
            for (int n = 0; n < changes; ++n) {
                ChangeLog(fixture.store, fastChanges, shape);
            }
            fixture.store.RecostChanges();
            const TotalsTexts kept = fixture.store.WholeLogTotals();
            const TotalsTexts anew = UpdateTotals(fixture.lines, {});
            totals = QStringList(kept.sections.cbegin(), kept.sections.cend()).join(u' ');
            summed = QStringList(anew.sections.cbegin(), anew.sections.cend()).join(u' ');
        });
        if (!literal.error.isEmpty()) {
            continue;
        }
        const QByteArray where = "seed " + QByteArray::number(seed);
        QVERIFY2(fast.error.isEmpty(), QByteArray(where + ": " + fast.error.toUtf8()).constData());
        QCOMPARE(fast.lines.size(), literal.lines.size());
        for (qsizetype i = 0; i < literal.lines.size(); ++i) {
            QVERIFY2(fast.lines.at(i) == literal.lines.at(i),
                     QByteArray(where + ", line " + QByteArray::number(i)).constData());
        }
        QVERIFY2(totals == summed, where.constData());
        ++compared;
    }
    // With a point between hours and minutes no time reads with ":00" after it, as the allowance
    // reads it: such a log never recosts whole.
    if (shape.format.timeSeparator == u':') {
        QVERIFY(compared > 0);
    }
}

QTEST_GUILESS_MAIN(TestRecostEquivalence)
#include "test_recost_equivalence.moc"

/*
 * Checks the totals of a log from two sides. UpdateTotals, which sums the lines anew, is held
 * against written-out results and errors; then the totals that the store keeps between changes,
 * WholeLogTotals, are held against UpdateTotals over the same lines. OutcomeOf turns a result or a
 * ConversionError into one comparable value, so that failures are compared as well as sums. The
 * random logs come from fixed seeds and repeat from run to run. A last test compares the quick
 * readings of amounts and durations with the general ones.
 */
#include "LogTestLines.h"
#include "log/Totals.h"
#include "records/Errors.h"
#include "tariff/TextConversions.h"

#include <QRandomGenerator>
#include <QTest>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The date, the time and the 99.99 are the same in each line. The 99.99 stands in the field after
// the two amounts and must not reach a total: ten lines of it still give a grand total of 46.00 in
// sections_data, the sum of the two columns.
QString CostLine(const QString& duration, const QString& telecom, const QString& service) {
    return QStringList{QStringLiteral("03/01/24"),
                       QStringLiteral("10:00"),
                       QStringLiteral("Net"),
                       duration,
                       telecom,
                       service,
                       QStringLiteral("99.99"),
                       QString(),
                       QStringLiteral("NET")}
        .join(u'\t');
}

// The amounts of the records of a test log.
enum class Amounts {
    // As the costing writes them.
    Costed,
    // Mostly as the costing writes them, with now and then one that a hand edit left: a blank
    // before it, three decimals, letters, a sum too large for plain hundredths.
    HandEdited,
    // Whole quarters, held exactly, so that the sums often come to a power of two exactly.
    Quarters,
    // Costed ones with negative ones among them, so that the sums also fall and cross zero.
    WithNegatives,
};

// Works on the magnitude and puts the sign in front, because / and % of a negative number would
// both carry it: -250 gives "-02.50", and -5 gives "-00.05", whose sign the whole part alone would
// lose.
QString MoneyOf(int hundredths) {
    const QString sign = hundredths < 0 ? QStringLiteral("-") : QString();
    const int value = std::abs(hundredths);
    return sign + QString::number(value / 100).rightJustified(2, u'0') + u'.' +
           QString::number(value % 100).rightJustified(2, u'0');
}

// Draws one amount of the given kind. The cases that break out of the switch fall back to an
// amount from 00.00 to 1999.99, as the upper bound of bounded is exclusive.
QString RandomAmount(QRandomGenerator& random, Amounts amounts) {
    switch (amounts) {
    case Amounts::HandEdited:
        // One draw in four gives an odd text, one of seven, which may be empty or no number; the
        // rest look costed.
        if (random.bounded(4) == 0) {
            static const QStringList odd{QStringLiteral(" 1.50"),  QStringLiteral("0.125"),
                                         QStringLiteral("abc"),    QStringLiteral("10000000000.00"),
                                         QStringLiteral("-02.50"), QString(),
                                         QStringLiteral("1e2")};
            return odd.at(random.bounded(static_cast<int>(odd.size())));
        }
        break;
    case Amounts::Quarters:
        // 0 to 8 quarters, so 00.00 to 02.00, 1.00 on average.
        return MoneyOf(25 * random.bounded(0, 9));
    case Amounts::WithNegatives:
        // About a third of the draws go down to -2999.99 while the others stop at 1999.99, which
        // holds the sums closer to zero than positive amounts would.
        if (random.bounded(3) == 0) {
            return MoneyOf(-random.bounded(0, 300000));
        }
        break;
    case Amounts::Costed:
        break;
    }
    return MoneyOf(random.bounded(0, 200000));
}

QString RandomCostLine(QRandomGenerator& random, Amounts amounts) {
    const int seconds = random.bounded(0, 20000);
    QString duration = SecondsToDuration(seconds);
    // About one hand-edited line in twenty gets an hour of one digit, which the totals refuse with
    // a ConversionError; see unreadableDurationGivesNoSections.
    if (amounts == Amounts::HandEdited && random.bounded(20) == 0) {
        duration = QStringLiteral("1:00:00");
    }
    // C++ leaves open which of the two amounts is drawn first, so one seed may give different logs
    // on different platforms. The tests compare two results over the same log and do not depend on
    // it.
    return CostLine(duration, RandomAmount(random, amounts), RandomAmount(random, amounts));
}

// Holds either sections or an error: after a failure the sections stay empty, after a success the
// error does.
struct TotalsOutcome {
    QStringList sections;
    QString error;
};

// Takes a callable, so that the totals are computed inside the try. Exceptions other than
// ConversionError pass through and fail the test.
template <typename Totals> TotalsOutcome OutcomeOf(Totals totals) {
    TotalsOutcome outcome;
    try {
        const TotalsTexts texts = totals();
        outcome.sections = QStringList{texts.sections.begin(), texts.sections.end()};
    } catch (const ConversionError& error) {
        outcome.error = error.Message();
    }
    return outcome;
}

RecordList Lines(const QStringList& lines) {
    RecordList list;
    for (const QString& line : lines) {
        list.Add(line);
    }
    return list;
}

} // namespace

// Lets a test data column hold Amounts. It specializes a template of Qt's, so it has to stand
// outside the unnamed namespace, and before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(Amounts)

class TestTotals : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
    void sections_data();
    void sections();
    void unreadableDurationGivesNoSections();
    void amountsBeyondTheTotals_data();
    void amountsBeyondTheTotals();
    void keptTotalsFailAsTheSummedTotals_data();
    void keptTotalsFailAsTheSummedTotals();
    void keptTotalsFollowEveryChange_data();
    void keptTotalsFollowEveryChange();
    void plainReadingsAreTheRulesReadings();
};

// The expected texts are the heading, the duration, the telecom sum, the service sum and the grand
// total. The blank text that comes before them is checked in sections() itself.
void TestTotals::sections_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("sections");
    const QString zero = QStringLiteral("00:00:00");
    QStringList ten;
    // Telecom amounts run from 00.00 to 09.00 and add up to 45.00; ten services of 00.10 make
    // 01.00, and ten minutes make 00:10:00. The amount of a row is its position, which shows which
    // rows were counted.
    for (int i = 0; i < 10; ++i) {
        ten << CostLine(QStringLiteral("00:01:00"), QStringLiteral("0%1.00").arg(i),
                        QStringLiteral("00.10"));
    }
    QTest::newRow("empty log") << QStringList() << QList<int>()
                               << QStringList{QStringLiteral("Totals [All 0 Entries]"), zero,
                                              QStringLiteral("00.00"), QStringLiteral("00.00"),
                                              QStringLiteral("00.00")};
    // A selection takes effect from two rows on; with a single row the whole log is summed and the
    // heading says so.
    QTest::newRow("one selected row counts all")
        << ten << QList<int>{3}
        << QStringList{QStringLiteral("Totals [All 10 Entries]"), QStringLiteral("00:10:00"),
                       QStringLiteral("45.00"), QStringLiteral("01.00"), QStringLiteral("46.00")};
    // Rows 7 and 2 give 7.00 + 2.00 = 09.00 and 2 x 00.10 = 00.20; the order of selection does not
    // matter.
    QTest::newRow("two selected of ten")
        << ten << QList<int>{7, 2}
        << QStringList{QStringLiteral("Totals [2 Selected Entries]"), QStringLiteral("00:02:00"),
                       QStringLiteral("09.00"), QStringLiteral("00.20"), QStringLiteral("09.20")};
    // Rows are counted after duplicates are dropped, so {2, 2} is one row and falls under the rule
    // for one row.
    QTest::newRow("a row selected twice is one row")
        << ten << QList<int>{2, 2}
        << QStringList{QStringLiteral("Totals [All 10 Entries]"), QStringLiteral("00:10:00"),
                       QStringLiteral("45.00"), QStringLiteral("01.00"), QStringLiteral("46.00")};
    // An empty amount and one that is no number count as zero and raise no error, unlike an
    // unreadable duration.
    QTest::newRow("quarters add up")
        << QStringList{CostLine(zero, QStringLiteral("1.25"), QString()),
                       CostLine(zero, QStringLiteral("2.50"), QStringLiteral("abc"))}
        << QList<int>()
        << QStringList{QStringLiteral("Totals [All 2 Entries]"), zero, QStringLiteral("03.75"),
                       QStringLiteral("00.00"), QStringLiteral("03.75")};
    // One second past 99:59:59 the hours take a third digit; they neither wrap nor get cut.
    QTest::newRow("durations pass 100 hours")
        << QStringList{CostLine(QStringLiteral("99:59:59"), QString(), QString()),
                       CostLine(QStringLiteral("00:00:01"), QString(), QString())}
        << QList<int>()
        << QStringList{QStringLiteral("Totals [All 2 Entries]"), QStringLiteral("100:00:00"),
                       QStringLiteral("00.00"), QStringLiteral("00.00"), QStringLiteral("00.00")};
    // 1000 hours are 3,600,000,000 milliseconds. A signed 32-bit count of them ends at
    // 2,147,483,647, a little over 596 hours, so the sum needs a wider type.
    QTest::newRow("durations pass 596 hours")
        << QStringList{CostLine(QStringLiteral("500:00:00"), QString(), QString()),
                       CostLine(QStringLiteral("500:00:00"), QString(), QString())}
        << QList<int>()
        << QStringList{QStringLiteral("Totals [All 2 Entries]"), QStringLiteral("1000:00:00"),
                       QStringLiteral("00.00"), QStringLiteral("00.00"), QStringLiteral("00.00")};
    // Each sum is rounded to hundredths on its own, an exact half to even, before the grand total.
    QTest::newRow("halves go to even")
        << QStringList{CostLine(zero, QStringLiteral("0.125"), QStringLiteral("0.375")),
                       CostLine(zero, QString(), QStringLiteral("0.125"))}
        << QList<int>()
        << QStringList{QStringLiteral("Totals [All 2 Entries]"), zero, QStringLiteral("00.12"),
                       QStringLiteral("00.50"), QStringLiteral("00.62")};
    // Beside ten thousand million a 40-bit significand has no room for thousandths, so each one
    // is lost as it is added; an exact sum would end at 10000000000.01.
    QTest::newRow("six-byte real sum")
        << QStringList{CostLine(zero, QStringLiteral("10000000000.00"), QString()),
                       CostLine(zero, QStringLiteral("0.004"), QString()),
                       CostLine(zero, QStringLiteral("0.004"), QString()),
                       CostLine(zero, QStringLiteral("0.004"), QString())}
        << QList<int>()
        << QStringList{QStringLiteral("Totals [All 4 Entries]"), zero,
                       QStringLiteral("10000000000.00"), QStringLiteral("00.00"),
                       QStringLiteral("10000000000.00")};
    // A blank before the digits is accepted, one after them makes the amount count as zero: the
    // telecom sum is 01.50 and the service sum 00.00.
    QTest::newRow("blank before the digits")
        << QStringList{CostLine(zero, QStringLiteral(" 1.50"), QStringLiteral("1.50 "))}
        << QList<int>()
        << QStringList{QStringLiteral("Totals [All 1 Entries]"), zero, QStringLiteral("01.50"),
                       QStringLiteral("00.00"), QStringLiteral("01.50")};
}

void TestTotals::sections() {
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, sections);
    const TotalsTexts totals = UpdateTotals(Lines(lines), selected);
    QCOMPARE(totals.sections[0], QStringLiteral(" "));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE((QStringList{totals.sections.begin() + 1, totals.sections.end()}), sections);
}

void TestTotals::unreadableDurationGivesNoSections() {
    const RecordList lines = Lines({CostLine(QStringLiteral("00:01:00"), QString(), QString()),
                                    CostLine(QStringLiteral("1:00:00"), QString(), QString()),
                                    CostLine(QStringLiteral("00:02:00"), QString(), QString())});
    try {
        UpdateTotals(lines, {});
        // Reached when nothing was thrown; QFAIL then ends the test, and the check after the catch
        // does not run.
        QFAIL("an unreadable duration was summed");
    } catch (const ConversionError& error) {
        // In "1:00:00" the characters "0:" stand where hh:mm:ss has its minutes, and the message
        // quotes them.
        QCOMPARE(error.Message(), QStringLiteral("'0:' is not a valid integer value"));
    }
    // The unreadable record outside the selection is not read.
    QCOMPARE(UpdateTotals(lines, {0, 2}).Duration(), QStringLiteral("00:03:00"));
}

// The second column is the amount text that the error has to quote, as it stands in the line.
void TestTotals::amountsBeyondTheTotals_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("named");
    const QString zero = QStringLiteral("00:00:00");
    const QString fits = QStringLiteral("30000000000000000");
    // A double still holds 1e308, so reading the number succeeds and it is the total that has no
    // room for it.
    QTest::newRow("largest real") << QStringList{CostLine(zero, QStringLiteral("1e308"), QString())}
                                  << QStringLiteral("1e308");
    // 2^63 - 1 fits 64 bits as a whole number, but not once it is counted in hundredths. It stands
    // in the service field, so that column is checked too.
    QTest::newRow("largest 64-bit number")
        << QStringList{CostLine(zero, QStringLiteral("1.00"),
                                QStringLiteral("9223372036854775807"))}
        << QStringLiteral("9223372036854775807");
    // The limit holds below zero as well.
    QTest::newRow("negative") << QStringList{CostLine(zero, QStringLiteral("-1e20"), QString())}
                              << QStringLiteral("-1e20");
    // Past the range of even an 80-bit real, which ends near 1e4932.
    QTest::newRow("beyond any real")
        << QStringList{CostLine(zero, QStringLiteral("1e5000"), QString())}
        << QStringLiteral("1e5000");
    // Each alone fits a total; their sum does not.
    QTest::newRow("sum of two") << QStringList{CostLine(zero, fits, fits),
                                               CostLine(zero, fits, QString())}
                                << fits;
}

// Hand-edited amounts that no total can hold end the totals as an unreadable duration does,
// instead of wrapping them to a wrong figure.
void TestTotals::amountsBeyondTheTotals() {
    QFETCH(QStringList, lines);
    QFETCH(QString, named);
    try {
        UpdateTotals(Lines(lines), {});
        QFAIL("the amount was summed");
    } catch (const ConversionError& error) {
        // The quoted amount tells the user which entry to look for; in the row with two records it
        // is the one whose addition passes the limit.
        QCOMPARE(error.Message(),
                 u'\'' + named + QStringLiteral("' is not a valid floating point value"));
    }
}

// Each row has two records and fails as a whole. The test deletes the last one, so the rows differ
// in whether the first can be summed alone.
void TestTotals::keptTotalsFailAsTheSummedTotals_data() {
    QTest::addColumn<QStringList>("lines");
    const QString zero = QStringLiteral("00:00:00");
    const QString plain = QStringLiteral("9999.99");
    // Within what a total holds alone, but not with an amount as the costing writes it.
    const QString nearLimit = QStringLiteral("46116860183800000");
    const QString unreadable = QStringLiteral("ab:cd:ef");
    // The first record is in the form the costing writes, the second is beyond a total by itself.
    QTest::newRow("amount beyond any total")
        << QStringList{CostLine(zero, plain, plain), CostLine(zero, QStringLiteral("1e20"), plain)};
    const QString largestPlain = QStringLiteral("999999.99");
    const QString none = QStringLiteral("00.00");
    // Neither amount fails alone. Together they come to 46116860184799999.99, so the limit has to
    // be checked on the sum even when the amount being added is an ordinary one.
    QTest::newRow("plain amount takes a sum beyond")
        << QStringList{CostLine(zero, nearLimit, none), CostLine(zero, largestPlain, none)};
    // The same in the service column, whose sum needs its own check.
    QTest::newRow("plain service amount takes a sum beyond")
        << QStringList{CostLine(zero, none, nearLimit), CostLine(zero, none, largestPlain)};
    // Both records fail, with different messages, and the next row has a failing pair the other
    // way round. The kept totals must report the same one of the two as the summed totals.
    QTest::newRow("amount beyond before an unreadable duration") << QStringList{
        CostLine(zero, QStringLiteral("1e5000"), plain), CostLine(unreadable, plain, plain)};
    QTest::newRow("unreadable duration before an amount beyond") << QStringList{
        CostLine(unreadable, plain, plain), CostLine(zero, QStringLiteral("-1e20"), plain)};
}

// The kept totals fail where the totals summed anew fail, with the same error, and follow them
// again once the failing record has gone.
void TestTotals::keptTotalsFailAsTheSummedTotals() {
    QFETCH(QStringList, lines);
    LogFixture log;
    for (const QString& line : lines) {
        // Added to the list directly, not through the store, so the store meets these lines when
        // it is first asked for totals.
        log.lines.Add(line);
    }
    const TotalsOutcome summed = OutcomeOf([&] { return UpdateTotals(log.lines, {}); });
    // Without an error here the comparisons below would not test a failure.
    QVERIFY(!summed.error.isEmpty());
    QCOMPARE(OutcomeOf([&] { return log.store.WholeLogTotals(); }).error, summed.error);
    // Deletes through the store just after a failed total, so a failure must not leave partial
    // sums behind for the next call.
    log.store.DeleteRecords({static_cast<int>(lines.size()) - 1});
    const TotalsOutcome kept = OutcomeOf([&] { return log.store.WholeLogTotals(); });
    const TotalsOutcome summedAfter = OutcomeOf([&] { return UpdateTotals(log.lines, {}); });
    // In the last two rows the first record cannot be summed either. The errors then have to agree
    // again, and the sections are empty on both sides.
    QCOMPARE(kept.error, summedAfter.error);
    QCOMPARE(kept.sections, summedAfter.sections);
}

void TestTotals::keptTotalsFollowEveryChange_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<Amounts>("amounts");
    QTest::newRow("a few records") << 30 << Amounts::Costed;
    QTest::newRow("a few hand-edited records") << 30 << Amounts::HandEdited;
    // Over several of the blocks whose sums are kept.
    QTest::newRow("many records") << 9000 << Amounts::Costed;
    QTest::newRow("many hand-edited records") << 9000 << Amounts::HandEdited;
    // Quarters are exact in binary and average 1.00 here, so a sum on its way to about 9000 can
    // land on 4096 or 8192 exactly, where the exponent of a real changes.
    QTest::newRow("sums that come to powers of two") << 9000 << Amounts::Quarters;
    QTest::newRow("sums that fall and cross zero") << 9000 << Amounts::WithNegatives;
}

// The kept totals are what UpdateTotals sums anew after every kind of change, made through the
// store or behind its back, anywhere in the log.
void TestTotals::keptTotalsFollowEveryChange() {
    QFETCH(int, records);
    QFETCH(Amounts, amounts);
    // Gives each row a seed of its own that stays the same between runs: 30 and 31 for the short
    // logs, 9000 to 9003 for the long ones.
    QRandomGenerator random(static_cast<quint32>(records + static_cast<int>(amounts)));
    // A tariff with both costs set, so that the recost below writes amounts into the lines and so
    // changes the sums.
    LogFixture log{ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.1000")},
                                {ServiceField::ServiceCost, QStringLiteral("000.0300")}})};
    for (int i = 0; i < records; ++i) {
        log.lines.Add(RandomCostLine(random, amounts));
    }
    // The log carries over from step to step, so a total kept wrongly in one step can still show
    // up in a later one.
    for (int step = 0; step < 60; ++step) {
        const int count = log.lines.Count();
        // May equal count, one past the last record; the cases that need an existing record cut it
        // back with qMin.
        const int row = random.bounded(count + 1);
        // One of the last three records, or 0 in a log too short for that.
        const int end = count == 0 ? 0 : qMax(count - 1 - random.bounded(3), 0);
        // Half the changes go near the end, which an even draw over 9000 rows would seldom reach.
        const int place = random.bounded(2) == 0 ? row : end;
        // Draws of 5 and 6 change nothing, so the totals are also asked for twice running over the
        // same log.
        switch (random.bounded(7)) {
        case 0:
            // -1 replaces no record, so the log grows by one.
            log.store.InsertLogRecord(-1, RandomCostLine(random, amounts));
            break;
        case 1:
            if (count > 0) {
                log.store.InsertLogRecord(qMin(place, count - 1), RandomCostLine(random, amounts));
            }
            break;
        case 2:
            if (count > 1) {
                // The two positions may be the same one, and from two records the log can become
                // empty, which is why the other cases test count.
                log.store.DeleteRecords({qMin(place, count - 1), random.bounded(count)});
            }
            break;
        case 3:
            if (count > 0) {
                // Put goes past the store, which has to notice by itself that a line it has summed
                // is now another.
                log.lines.Put(qMin(place, count - 1), RandomCostLine(random, amounts));
            }
            break;
        case 4:
            try {
                // The position may be one past the last record. A ConversionError from a
                // hand-edited line is dropped, because the check is about the totals of whatever
                // lines the recost leaves, finished or not.
                log.store.RecostFrom(place);
            } catch (const ConversionError&) {
            }
            break;
        default:
            break;
        }
        // Asked for after each step, so a mismatch is reported at the change that caused it.
        const TotalsOutcome kept = OutcomeOf([&] { return log.store.WholeLogTotals(); });
        const TotalsOutcome summed = OutcomeOf([&] { return UpdateTotals(log.lines, {}); });
        const QByteArray where = "step " + QByteArray::number(step);
        QVERIFY2(kept.error == summed.error, where.constData());
        QVERIFY2(kept.sections == summed.sections,
                 QByteArray(where + ": " + kept.sections.join(u' ').toUtf8() + " / " +
                            summed.sections.join(u' ').toUtf8())
                     .constData());
    }
}

// Every sum reads a line as the program writes it by the plain readings: they give the seconds
// and the reals that the rule's own readings give, bit for bit.
void TestTotals::plainReadingsAreTheRulesReadings() {
    // Takes each hundredth from -10.00 to 200.00, then strides of 99991 up to six digits before
    // the point; an odd stride keeps the decimals changing.
    for (qint64 h = -1000; h <= 99999999; h += h < 20000 ? 1 : 99991) {
        const qint64 magnitude = h < 0 ? -h : h;
        // The sign is written apart from the digits, as in MoneyOf, so that -5 becomes "-00.05".
        const QString text = (h < 0 ? u"-"_s : QString()) +
                             QString::number(magnitude / 100).rightJustified(2, u'0') + u'.' +
                             QString::number(magnitude % 100).rightJustified(2, u'0');
        const std::optional<qint32> plain = PlainHundredths(text);
        QVERIFY2(plain.has_value(), qPrintable(text));
        const long double read = ReadDecimalNumber(text).value();
        // Whole hundredths divided by 100 in long double are rounded once, and that must give the
        // very real that reading the decimal text gives.
        const long double quotient = static_cast<long double>(*plain) / 100;
        // An x86 extended real fills ten bytes and the rest of a long double is padding with no
        // set value, so comparing the full size could fail for equal numbers. Comparing bytes also
        // tells apart zeros of different sign, which == does not.
        QVERIFY2(std::memcmp(&read, &quotient, 10) == 0, qPrintable(text));
    }
    // Takes each second of the first two hours, then steps one second short of an hour, so that
    // minutes and seconds vary too: 02:00:00 is followed by 02:59:59. It ends below 1000 hours and
    // so covers hours of three digits.
    for (qint64 seconds = 0; seconds < 1000 * 3600; seconds += seconds < 7200 ? 1 : 3599) {
        const QString text = SecondsToDuration(seconds);
        QCOMPARE(PlainDurationSeconds(text), std::optional<qint64>(DurationToSeconds(text)));
    }
    // One decimal, three decimals, no digit before the point, an exponent, a leading blank and a
    // comma are not the plain form. Having no plain reading must not be taken for zero: " 1.50"
    // still counts as 01.50 in sections_data.
    for (const QString& other : {u"1.5"_s, u"1.500"_s, u".50"_s, u"1e2"_s, u" 1.00"_s, u"1,00"_s}) {
        QCOMPARE(PlainHundredths(other), std::nullopt);
    }
}

// Runs the tests without a GUI application. The class with Q_OBJECT is defined in a .cpp, so its
// moc file is included after it.
QTEST_GUILESS_MAIN(TestTotals)
#include "test_totals.moc"

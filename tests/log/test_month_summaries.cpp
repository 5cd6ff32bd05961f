/*
 * Checks month summaries of a session log in two ways. Table-driven cases turn short hand-written
 * logs into calendar or billing months, flatten each month to one text and compare it with the
 * expected texts. A randomized run then changes a log step by step and requires the months kept
 * from earlier counts, updated from the changed rows, to equal a full sum of the same log. The
 * helpers at the top build tab-separated session and tariff lines, so the cases spell out just the
 * fields that matter to them. In the randomized run each query remembers the revision of its last
 * count, and that revision must be used before it is replaced.
 */
#include "LogTestLines.h"
#include "RecordLines.h"
#include "log/KeptLogIds.h"
#include "log/MomentOrder.h"
#include "log/MonthSummaries.h"
#include "records/Errors.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A session of id at "M/d/yy h:mm" that lasted duration and cost telecom and service.
QString Session(const QString& moment, const QString& duration, const QString& telecom = u"00.00"_s,
                const QString& service = u"00.00"_s, const QString& id = u"NET"_s) {
    // The moment needs one space between date and time, because both parts are taken by index.
    const QStringList dateAndTime = moment.split(u' ');
    // The fields must stand in the order of a log line, with the id last. The fixed 99.99 never
    // appears in an expected text: month totals are telecom plus service, as in 05.00 + 00.50 =
    // 05.50.
    return QStringList{dateAndTime.at(0), dateAndTime.at(1), u"Net"_s,  duration, telecom,
                       service,           u"99.99"_s,        QString(), id}
        .join(u'\t');
}

// A tariff of id whose billing month starts on monthStart, with a free allowance of freeTime
// when one is given.
QString Tariff(const QString& id, const QString& monthStart, const QString& freeTime = {}) {
    // Without freeTime the line still carries 010:00 but its allowance flag is 0. The expected
    // texts then end in "-", so it is the flag and not the time that grants an allowance.
    return ServiceLine({{ServiceField::ServiceName, u"Net "_s + id},
                        {ServiceField::Id, id},
                        {ServiceField::MonthStart, monthStart},
                        {ServiceField::FreeAllowance, freeTime.isEmpty() ? u"0"_s : u"1"_s},
                        {ServiceField::FreeTime, freeTime.isEmpty() ? u"010:00"_s : freeTime}});
}

// Log lines use the default order, since the selected and unreadable row numbers in the cases are
// zero-based positions in the list as written. Tariffs are passed with Sorted instead.
RecordList List(const QStringList& lines, RecordList::Order order = RecordList::Order::Unsorted) {
    RecordList list(order);
    for (const QString& line : lines) {
        list.Add(line);
    }
    return list;
}

// A month as one text: label, id, sessions, time, telecom, service, total, and the free time
// used and left or "-".
QString MonthText(const MonthSummary& month) {
    // Used time stops at the allowance: 70 minutes against a free hour give 01:00:00/00:00:00, not
    // a negative rest.
    const QString free = month.allowanceSeconds ? SecondsToDuration(month.FreeUsed()) + u'/' +
                                                      SecondsToDuration(month.FreeLeft())
                                                : u"-"_s;
    // An empty id still takes its place in the join, which is why expected texts of months without
    // an id have two spaces after the label, as in "2024-01  1 00:01:00".
    return QStringList{month.Label(),
                       month.id,
                       QString::number(month.sessions),
                       SecondsToDuration(month.sum.Seconds()),
                       MoneyText(month.sum.TelecomTotal()),
                       MoneyText(month.sum.ServiceTotal()),
                       MoneyText(month.sum.GrandTotal()),
                       free}
        .join(u' ');
}

QStringList MonthTexts(const MonthSummaries& summaries) {
    QStringList texts;
    for (const MonthSummary& month : summaries.months) {
        texts.append(MonthText(month));
    }
    return texts;
}

// A costed tariff of id whose billing month starts on monthStart, with an hour free when asked.
QString CostedTariff(const QString& id, const QString& monthStart, bool freeHour) {
    // Both costs are above zero, so a recost can change the telecom and service sums that the
    // randomized run compares. The free hour is written either way and only the flag switches it
    // on.
    return ServiceLine({{ServiceField::ServiceName, u"Net "_s + id},
                        {ServiceField::Id, id},
                        {ServiceField::TelecomCost, u"000.1000"_s},
                        {ServiceField::ServiceCost, u"000.0300"_s},
                        {ServiceField::MonthStart, monthStart},
                        {ServiceField::FreeAllowance, freeHour ? u"1"_s : u"0"_s},
                        {ServiceField::FreeTime, u"001:00"_s}});
}

// The first three have tariffs in the randomized run's fixture; OLD has none, so its billing
// months fall back to calendar months.
const QStringList EquivalenceIds{u"NET"_s, u"WEB"_s, u"ARC"_s, u"OLD"_s};

// A session of a random id at a random moment of the three years from 2024 on; now and then one
// of an id that few sessions have, or one whose Duration does not read.
QString RandomSession(QRandomGenerator& random) {
    // The draw is in whole minutes over 1095 days, and since 2024 is a leap year the last possible
    // day is December 30, 2026. The qint64 factor makes the seconds a 64-bit product.
    const QDateTime began = QDateTime(QDate(2024, 1, 1), QTime(0, 0))
                                .addSecs(random.bounded(3 * 365 * 24 * 60) * qint64{60});
    // One in forty durations is unreadable. The rest run from 1 second to 2:59:59, because the
    // upper bound is exclusive, so two or three sessions can use up a free hour.
    const QString duration =
        random.bounded(40) == 0 ? u"9:xx"_s : SecondsToDuration(random.bounded(1, 3 * 60 * 60));
    return Session(began.toString(u"M/d/yy h:mm"), duration, u"00.00"_s, u"00.00"_s,
                   random.bounded(30) == 0
                       ? u"RARE"_s + QString::number(random.bounded(6))
                       : EquivalenceIds.at(random.bounded(EquivalenceIds.size())));
}

// One query of the window, counted again from the first row each change touched, and the
// revision of the lines at its last count.
struct KeptQuery {
    // Chooses between billing and calendar months for both the kept count and the full sum it is
    // compared with.
    bool billing = false;
    MonthQuery query;
    // Carries the result from one count to the next, so each query needs an object of its own.
    KeptMonthSummaries kept;
    quint64 revision = 0;
    // While false, revision means nothing and the query is counted with a default ChangedRows.
    bool counted = false;
};

// The full sum is the reference here. A failed check returns from this function alone, so where
// has to name the step for the report to be of use.
void CompareMonths(const MonthSummaries& kept, const MonthSummaries& summed,
                   const QByteArray& where) {
    // The outer QByteArray makes one array of the joined parts, and it lives until the end of the
    // full expression, so the pointer from constData stays valid while the check reads it.
    QVERIFY2(MonthTexts(kept) == MonthTexts(summed),
             QByteArray(where + ": " + MonthTexts(kept).join(u", ").toUtf8() + " / " +
                        MonthTexts(summed).join(u", ").toUtf8())
                 .constData());
    // Compared element by element: QList's own comparison hands a null pointer to memcmp when
    // one of two empty lists holds no storage.
    QVERIFY2(std::equal(kept.unreadableRows.cbegin(), kept.unreadableRows.cend(),
                        summed.unreadableRows.cbegin(), summed.unreadableRows.cend()),
             where.constData());
}

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot without the
// suffix runs once for each row of it. Renaming one of a pair cuts the link.
class TestMonthSummaries : public QObject {
    Q_OBJECT

private slots:
    void calendarMonths_data();
    void calendarMonths();
    void billingMonths_data();
    void billingMonths();
    void keptMonthsFollowEveryChange_data();
    void keptMonthsFollowEveryChange();
};

// Values in a row must follow the order and exact types of the columns, which calendarMonths
// fetches by name. An empty selection means the whole log, an empty id all ids together, and a
// null day leaves the months to end with the last session.
void TestMonthSummaries::calendarMonths_data() {
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDate>("through");
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<QList<int>>("unreadable");
    QTest::newRow("month ends and a leap day")
        << QStringList{Session(u"01/31/24 23:59"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"02/01/24 00:00"_s, u"00:02:00"_s, u"02.00"_s),
                       Session(u"02/29/24 12:00"_s, u"00:03:00"_s, u"03.00"_s, u"00.50"_s),
                       Session(u"03/01/24 00:00"_s, u"00:04:00"_s, u"04.00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-01  1 00:01:00 01.00 00.00 01.00 -"_s,
                       u"2024-02  2 00:05:00 05.00 00.50 05.50 -"_s,
                       u"2024-03  1 00:04:00 04.00 00.00 04.00 -"_s}
        << QList<int>();
    QTest::newRow("a session over midnight stays in the month it began")
        << QStringList{Session(u"12/31/23 23:30"_s, u"02:00:00"_s, u"05.00"_s),
                       Session(u"01/01/24 01:00"_s, u"00:10:00"_s, u"00.40"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2023-12  1 02:00:00 05.00 00.00 05.00 -"_s,
                       u"2024-01  1 00:10:00 00.40 00.00 00.40 -"_s}
        << QList<int>();
    // The day asked lies in May, so April and May are added after the last session in March, and
    // February fills the gap between the two sessions.
    QTest::newRow("months between are listed empty, and run on to the day asked")
        << QStringList{Session(u"01/10/24 10:00"_s, u"00:01:00"_s),
                       Session(u"03/10/24 10:00"_s, u"00:01:00"_s)}
        << QList<int>() << QString() << QDate(2024, 5, 2)
        << QStringList{u"2024-01  1 00:01:00 00.00 00.00 00.00 -"_s,
                       u"2024-02  0 00:00:00 00.00 00.00 00.00 -"_s,
                       u"2024-03  1 00:01:00 00.00 00.00 00.00 -"_s,
                       u"2024-04  0 00:00:00 00.00 00.00 00.00 -"_s,
                       u"2024-05  0 00:00:00 00.00 00.00 00.00 -"_s}
        << QList<int>();
    // No session supplies a first month here, so the day asked is both start and end of the list.
    QTest::newRow("an empty log asked through a day has that month")
        << QStringList() << QList<int>() << QString() << QDate(2024, 2, 29)
        << QStringList{u"2024-02  0 00:00:00 00.00 00.00 00.00 -"_s} << QList<int>();
    // Two amounts of 0.005 make 0.01 when added first; rounding each beforehand would give 0.00 or
    // 0.02. The third session adds no money but still counts, hence 3 sessions and three minutes.
    QTest::newRow("sums are rounded once like the totals bar, letters add nothing")
        << QStringList{Session(u"05/02/24 10:00"_s, u"00:01:00"_s, u"0.005"_s, u"1.25"_s),
                       Session(u"05/03/24 10:00"_s, u"00:01:00"_s, u"0.005"_s, u"2.50"_s),
                       Session(u"05/04/24 10:00"_s, u"00:01:00"_s, u"abc"_s, u"x"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-05  3 00:03:00 00.01 03.75 03.76 -"_s} << QList<int>();
    // Rows 1, 2 and 3 fail on the month, the time and the duration in turn. None of them adds to
    // the sessions, time or money, so June holds just rows 0 and 4.
    QTest::newRow("unreadable moments and durations are counted apart")
        << QStringList{Session(u"06/01/24 10:00"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"xx/02/24 10:00"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"06/03/24 25:99"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"06/04/24 10:00"_s, u"ab:01:00"_s, u"01.00"_s),
                       Session(u"06/05/24 10:00"_s, u"00:01:00"_s, u"01.00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-06  2 00:02:00 02.00 00.00 02.00 -"_s} << QList<int>{1, 2, 3};
    // Row 1 is unreadable too but not selected, so it is not reported. Row 3 is selected and has a
    // readable August date, yet its bad duration keeps August from being listed.
    QTest::newRow("a selection narrows the months and the unreadable rows")
        << QStringList{Session(u"06/01/24 10:00"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"xx/02/24 10:00"_s, u"00:01:00"_s),
                       Session(u"07/01/24 10:00"_s, u"00:02:00"_s, u"02.00"_s),
                       Session(u"08/04/24 10:00"_s, u"ab:01:00"_s),
                       Session(u"08/05/24 10:00"_s, u"00:03:00"_s, u"03.00"_s)}
        << QList<int>{2, 3} << QString() << QDate()
        << QStringList{u"2024-07  1 00:02:00 02.00 00.00 02.00 -"_s} << QList<int>{3};
    // Ids are matched with case: the session of "abc" stays out of the months of "ABC". When an id
    // is asked for, the month carries it, unlike in the cases above.
    QTest::newRow("one id alone") << QStringList{Session(u"06/01/24 10:00"_s, u"00:01:00"_s,
                                                         u"01.00"_s),
                                                 Session(u"06/02/24 10:00"_s, u"00:02:00"_s,
                                                         u"02.00"_s, u"00.00"_s, u"ABC"_s),
                                                 Session(u"06/03/24 10:00"_s, u"00:04:00"_s,
                                                         u"04.00"_s, u"00.00"_s, u"abc"_s)}
                                  << QList<int>() << u"ABC"_s << QDate()
                                  << QStringList{u"2024-06 ABC 1 00:02:00 02.00 00.00 02.00 -"_s}
                                  << QList<int>();
}

void TestMonthSummaries::calendarMonths() {
    QFETCH(QStringList, log);
    QFETCH(QList<int>, selected);
    QFETCH(QString, id);
    QFETCH(QDate, through);
    QFETCH(QStringList, months);
    QFETCH(QList<int>, unreadable);
    // The query is filled by position: selection, id, then the last day.
    const MonthSummaries summaries =
        SummarizeCalendarMonths(List(log), MonthQuery{selected, id, through});
    QCOMPARE(MonthTexts(summaries), months);
    QCOMPARE(summaries.unreadableRows, unreadable);
}

// There is no column for unreadable rows, because billingMonths requires that list to be empty.
// Sessions added here need a readable moment and duration.
void TestMonthSummaries::billingMonths_data() {
    QTest::addColumn<QStringList>("tariffs");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDate>("through");
    QTest::addColumn<QStringList>("months");
    const QString none = u"00:00:00 00.00 00.00 00.00"_s;
    // The label is the first day of the billing month. One minute separates the first two
    // sessions, yet 23:59 on February 14 belongs to the month begun on January 15.
    QTest::newRow("day 15: a month runs to the 14th of the next")
        << QStringList{Tariff(u"NET"_s, u"15"_s)}
        << QStringList{Session(u"02/14/24 23:59"_s, u"00:01:00"_s),
                       Session(u"02/15/24 00:00"_s, u"00:02:00"_s),
                       Session(u"03/14/24 23:00"_s, u"00:03:00"_s),
                       Session(u"03/15/24 00:00"_s, u"00:04:00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-01-15 NET 1 00:01:00 00.00 00.00 00.00 -"_s,
                       u"2024-02-15 NET 2 00:05:00 00.00 00.00 00.00 -"_s,
                       u"2024-03-15 NET 1 00:04:00 00.00 00.00 00.00 -"_s};
    // February has no 31st, so the month of January 31 lasts through February 29 and the next
    // begins on March 1. That one ends on March 30, which makes two billing months begin in March.
    // April shifts in the same way to May 1.
    QTest::newRow("day 31: months without one begin on the 1st")
        << QStringList{Tariff(u"NET"_s, u"31"_s)}
        << QStringList{Session(u"01/31/24 10:00"_s, u"00:01:00"_s),
                       Session(u"02/29/24 10:00"_s, u"00:01:00"_s),
                       Session(u"03/01/24 10:00"_s, u"00:01:00"_s),
                       Session(u"03/30/24 10:00"_s, u"00:01:00"_s),
                       Session(u"03/31/24 10:00"_s, u"00:01:00"_s),
                       Session(u"04/30/24 10:00"_s, u"00:01:00"_s),
                       Session(u"05/01/24 10:00"_s, u"00:01:00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-01-31 NET 2 00:02:00 00.00 00.00 00.00 -"_s,
                       u"2024-03-01 NET 2 00:02:00 00.00 00.00 00.00 -"_s,
                       u"2024-03-31 NET 2 00:02:00 00.00 00.00 00.00 -"_s,
                       u"2024-05-01 NET 1 00:01:00 00.00 00.00 00.00 -"_s};
    // June, September and November have no 31st, so their starts move to July 1, October 1 and
    // December 1. The session on January 1 still belongs to the month begun on December 31.
    QTest::newRow("day 31: the empty months of a year")
        << QStringList{Tariff(u"NET"_s, u"31"_s)}
        << QStringList{Session(u"06/30/24 10:00"_s, u"00:01:00"_s),
                       Session(u"01/01/25 10:00"_s, u"00:01:00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-05-31 NET 1 00:01:00 00.00 00.00 00.00 -"_s,
                       u"2024-07-01 NET 0 "_s + none + u" -"_s,
                       u"2024-07-31 NET 0 "_s + none + u" -"_s,
                       u"2024-08-31 NET 0 "_s + none + u" -"_s,
                       u"2024-10-01 NET 0 "_s + none + u" -"_s,
                       u"2024-10-31 NET 0 "_s + none + u" -"_s,
                       u"2024-12-01 NET 0 "_s + none + u" -"_s,
                       u"2024-12-31 NET 1 00:01:00 00.00 00.00 00.00 -"_s};
    QTest::newRow("day 30 in a common year")
        << QStringList{Tariff(u"NET"_s, u"30"_s)}
        << QStringList{Session(u"01/30/23 10:00"_s, u"00:01:00"_s),
                       Session(u"02/28/23 10:00"_s, u"00:01:00"_s),
                       Session(u"03/01/23 10:00"_s, u"00:01:00"_s),
                       Session(u"03/29/23 23:59"_s, u"00:01:00"_s),
                       Session(u"03/30/23 00:00"_s, u"00:01:00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2023-01-30 NET 2 00:02:00 00.00 00.00 00.00 -"_s,
                       u"2023-03-01 NET 2 00:02:00 00.00 00.00 00.00 -"_s,
                       u"2023-03-30 NET 1 00:01:00 00.00 00.00 00.00 -"_s};
    // In 2023 the February start moves to March 1 and a further month begins on March 29; in 2024
    // February 29 exists and is used. The day asked, March 1, 2024, lies in that last month and
    // adds nothing.
    QTest::newRow("day 29 in a leap year and in a common one")
        << QStringList{Tariff(u"NET"_s, u"29"_s)}
        << QStringList{Session(u"02/28/23 10:00"_s, u"00:01:00"_s),
                       Session(u"03/01/23 10:00"_s, u"00:01:00"_s),
                       Session(u"02/28/24 10:00"_s, u"00:01:00"_s),
                       Session(u"02/29/24 10:00"_s, u"00:01:00"_s)}
        << QList<int>() << QString() << QDate(2024, 3, 1) << [none] {
               QStringList months{u"2023-01-29 NET 1 00:01:00 00.00 00.00 00.00 -"_s,
                                  u"2023-03-01 NET 1 00:01:00 00.00 00.00 00.00 -"_s};
               // Gives the ten empty months from 2023-03-29 to 2023-12-29.
               for (int month = 3; month <= 12; ++month) {
                   // The month is padded to two digits with zeros, so 3 becomes "03" as in the
                   // labels.
                   months << u"2023-%1-29 NET 0 "_s.arg(month, 2, 10, QChar(u'0')) + none + u" -"_s;
               }
               return months << u"2024-01-29 NET 1 00:01:00 00.00 00.00 00.00 -"_s
                             << u"2024-02-29 NET 1 00:01:00 00.00 00.00 00.00 -"_s;
           }();
    QTest::newRow("day 20: January's month began in December")
        << QStringList{Tariff(u"NET"_s, u"20"_s)}
        << QStringList{Session(u"12/20/24 00:00"_s, u"00:01:00"_s),
                       Session(u"01/05/25 10:00"_s, u"00:01:00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-12-20 NET 2 00:02:00 00.00 00.00 00.00 -"_s};
    // The session from 23:30 ends on March 15 but uses 50 minutes of February's hour, leaving 10.
    // March has 40 + 30 = 70 minutes, so its hour is used up, and the empty April month has a full
    // hour again.
    QTest::newRow("free time used and left; a session over midnight counts whole")
        << QStringList{Tariff(u"NET"_s, u"15"_s, u"001:00"_s)}
        << QStringList{Session(u"03/14/24 23:30"_s, u"00:50:00"_s),
                       Session(u"03/15/24 10:00"_s, u"00:40:00"_s),
                       Session(u"03/20/24 10:00"_s, u"00:30:00"_s, u"00.00"_s, u"00.30"_s)}
        << QList<int>() << QString() << QDate(2024, 4, 20)
        << QStringList{u"2024-02-15 NET 1 00:50:00 00.00 00.00 00.00 00:50:00/00:10:00"_s,
                       u"2024-03-15 NET 2 01:10:00 00.00 00.30 00.30 01:00:00/00:00:00"_s,
                       u"2024-04-15 NET 0 "_s + none + u" 00:00:00/01:00:00"_s};
    // Rows 1 and 2 give 5 + 10 = 15 minutes of selected time. The allowance also counts row 0: 40
    // + 15 = 55 minutes used and 5 left.
    QTest::newRow("a selection counts its sessions, the allowance every record")
        << QStringList{Tariff(u"NET"_s, u"01"_s, u"001:00"_s)}
        << QStringList{Session(u"03/01/24 10:00"_s, u"00:40:00"_s),
                       Session(u"03/02/24 10:00"_s, u"00:05:00"_s),
                       Session(u"03/03/24 10:00"_s, u"00:10:00"_s)}
        << QList<int>{1, 2} << QString() << QDate()
        << QStringList{u"2024-03-01 NET 2 00:15:00 00.00 00.00 00.00 00:55:00/00:05:00"_s};
    // Months are ordered by first day and then by id, so NET precedes net on February 15 although
    // net's session came first. The id net finds NET's tariff regardless of case, yet keeps its
    // own month and its own use of the ten hours.
    QTest::newRow("ids with their own days, in order of the months")
        << QStringList{Tariff(u"NET"_s, u"15"_s, u"010:00"_s), Tariff(u"ABC"_s, u"01"_s),
                       Tariff(u"XYZ"_s, u"31"_s, u"000:30"_s)}
        << QStringList{Session(u"01/31/24 10:00"_s, u"00:10:00"_s, u"00.00"_s, u"00.00"_s,
                               u"XYZ"_s),
                       Session(u"02/01/24 10:00"_s, u"00:01:00"_s, u"01.00"_s, u"00.00"_s,
                               u"ABC"_s),
                       Session(u"02/14/24 10:00"_s, u"01:00:00"_s),
                       Session(u"02/15/24 10:00"_s, u"02:00:00"_s, u"00.00"_s, u"00.00"_s,
                               u"net"_s),
                       Session(u"02/15/24 11:00"_s, u"00:30:00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-01-15 NET 1 01:00:00 00.00 00.00 00.00 01:00:00/09:00:00"_s,
                       u"2024-01-31 XYZ 1 00:10:00 00.00 00.00 00.00 00:10:00/00:20:00"_s,
                       u"2024-02-01 ABC 1 00:01:00 01.00 00.00 01.00 -"_s,
                       u"2024-02-15 NET 1 00:30:00 00.00 00.00 00.00 00:30:00/09:30:00"_s,
                       u"2024-02-15 net 1 02:00:00 00.00 00.00 00.00 02:00:00/08:00:00"_s};
    // March 9 is before day 10, so the month that holds it began on February 10. The session of
    // ABC plays no part.
    QTest::newRow("the asked id runs on to the day even without a session")
        << QStringList{Tariff(u"NET"_s, u"10"_s, u"002:00"_s)}
        << QStringList{Session(u"03/01/24 10:00"_s, u"00:10:00"_s, u"00.00"_s, u"00.00"_s,
                               u"ABC"_s)}
        << QList<int>() << u"NET"_s << QDate(2024, 3, 9)
        << QStringList{u"2024-02-10 NET 0 "_s + none + u" 00:00:00/02:00:00"_s};
    // A blank start day moves the month to the 1st but leaves NET's free hour in force. OLD has no
    // tariff and therefore no allowance.
    QTest::newRow("an id without a tariff, and a blank day, have calendar months")
        << QStringList{Tariff(u"NET"_s, u"  "_s, u"001:00"_s)}
        << QStringList{Session(u"03/01/24 00:00"_s, u"00:10:00"_s),
                       Session(u"03/01/24 10:00"_s, u"00:10:00"_s, u"00.00"_s, u"00.00"_s,
                               u"OLD"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-03-01 NET 1 00:10:00 00.00 00.00 00.00 00:10:00/00:50:00"_s,
                       u"2024-03-01 OLD 1 00:10:00 00.00 00.00 00.00 -"_s};
}

void TestMonthSummaries::billingMonths() {
    QFETCH(QStringList, tariffs);
    QFETCH(QStringList, log);
    QFETCH(QList<int>, selected);
    QFETCH(QString, id);
    QFETCH(QDate, through);
    QFETCH(QStringList, months);
    const MonthSummaries summaries = SummarizeBillingMonths(
        List(log), List(tariffs, RecordList::Order::Sorted), MonthQuery{selected, id, through});
    QCOMPARE(MonthTexts(summaries), months);
    QVERIFY(summaries.unreadableRows.isEmpty());
}

// Fixed seeds make each run repeat the same changes, so a failing step can be reached again.
void TestMonthSummaries::keptMonthsFollowEveryChange_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("a short log") << 40 << 7u;
    QTest::newRow("a log of years") << 1000 << 1996u;
}

// Months kept and counted again from the first changed row are the months the whole log sums
// to, after inserts, replacements, deletions and recosts anywhere in the log, several changes
// between two counts, and lines changed behind the store's back (which can break the order).
void TestMonthSummaries::keptMonthsFollowEveryChange() {
    QFETCH(int, records);
    QFETCH(quint32, seed);
    // Log, changes and skipped counts all draw from this one generator. Adding or removing a draw
    // shifts everything that follows it for the same seed.
    QRandomGenerator random(seed);
    LogFixture log{CostedTariff(u"NET"_s, u"15"_s, true), CostedTariff(u"WEB"_s, u"1"_s, false),
                   CostedTariff(u"ARC"_s, u"31"_s, true)};
    QStringList sessions;
    for (int i = 0; i < records; ++i) {
        sessions.append(RandomSession(random));
    }
    // The lines must go in by moment so that the run starts with an ordered log. Stable sorting
    // keeps sessions of the same minute in the order they were drawn, so the start does not depend
    // on the library's sort.
    std::stable_sort(sessions.begin(), sessions.end(), [](const QString& a, const QString& b) {
        return MomentOrder::KeyOfLine(a) < MomentOrder::KeyOfLine(b);
    });
    for (const QString& session : sessions) {
        log.lines.Add(session);
    }
    try {
        log.store.RecostFrom(0);
    } catch (const ConversionError&) {
        // The records after a Duration that does not read keep the costs they had.
    }
    // Lies after every moment RandomSession can draw, so queries with this day also list empty
    // months at the end, whatever is deleted.
    const QDate through(2027, 2, 1);
    std::vector<std::unique_ptr<KeptQuery>> queries;
    const auto addQuery = [&](bool billing, const QString& id, const QList<int>& selected,
                              const QDate& day) {
        auto query = std::make_unique<KeptQuery>();
        query->billing = billing;
        query->query = MonthQuery{selected, id, day};
        queries.push_back(std::move(query));
    };
    // The queries cover all ids and single ids, with and without a last day. OLD has no tariff,
    // and the last query selects fixed row numbers, which come to mean other sessions as rows are
    // inserted and deleted above them.
    addQuery(false, {}, {}, through);
    addQuery(false, u"WEB"_s, {}, {});
    addQuery(true, u"NET"_s, {}, through);
    addQuery(true, u"ARC"_s, {}, {});
    addQuery(true, u"OLD"_s, {}, through);
    addQuery(true, {}, {}, {});
    addQuery(false, {}, {1, 3, 5}, {});
    KeptLogIds ids;
    quint64 idsRevision = log.lines.Revision();
    bool idsCounted = false;

    constexpr int Steps = 100;
    for (int step = 0; step < Steps; ++step) {
        const int count = log.lines.Count();
        // A count of 0 is handled apart because there is no row to draw. With 40 records, late is
        // 35 to 39 and front is 0 to 2, so changes near the ends come up often. For 2 records and
        // a draw of 4, qMax lifts -3 to 0.
        const int row = count == 0 ? 0 : random.bounded(count);
        const int late = count == 0 ? 0 : qMax(count - 1 - random.bounded(5), 0);
        const int front = count == 0 ? 0 : random.bounded(qMin(count, 3));
        const int place = std::array{row, late, front}[random.bounded(3)];
        try {
            switch (random.bounded(7)) {
            case 0:
            case 1:
                // Row -1 adds a session, while a row number, as in the cases below, replaces the
                // one there. Two of the seven draws lead here, which offsets the deletions.
                log.store.InsertLogRecord(-1, RandomSession(random));
                break;
            case 2:
                if (count > 0) {
                    // The replacement has a new random moment, so the record may belong at another
                    // place in the log.
                    log.store.InsertLogRecord(place, RandomSession(random));
                }
                break;
            case 3:
                if (count > 1) {
                    // Both draws can hit the same row and need not be in ascending order. With two
                    // records left both can go, which is how the log can become empty.
                    log.store.DeleteRecords({place, random.bounded(count)});
                }
                break;
            case 4:
                // Behind the store's back, with the moment kept, until late in the run.
                if (count > 0 && random.bounded(4) == 0) {
                    // The reference is read only before Put changes the list.
                    const QString& line = log.lines.Get(place);
                    QStringList fields = RandomSession(random).split(u'\t');
                    fields[LogField::Date] = TabField(line, LogField::Date);
                    fields[LogField::Time] = TabField(line, LogField::Time);
                    // Up to step 89 the line keeps its date and time, so the order holds. Steps 90
                    // to 99 may put any moment here, and the kept months must then match in a log
                    // out of order.
                    log.lines.Put(place,
                                  step < Steps - 10 ? fields.join(u'\t') : RandomSession(random));
                }
                break;
            case 5:
                // An edit that keeps the moment, and so the place, recosted as far as the
                // allowance reaches, into the next billing month.
                if (count > 0) {
                    QStringList fields = RandomSession(random).split(u'\t');
                    const QString& line = log.lines.Get(place);
                    fields[LogField::Date] = TabField(line, LogField::Date);
                    fields[LogField::Time] = TabField(line, LogField::Time);
                    log.store.InsertLogRecord(place, fields.join(u'\t'));
                }
                break;
            default:
                log.store.RecostFrom(count == 0 ? 0 : place);
                break;
            }
            // Follows every kind of change. If it or the change itself throws, the comparisons
            // below still run on the log as it was left.
            log.store.RecostChanges();
        } catch (const BrevolantError&) {
            // A Duration that does not read stops the recost there, as it does for the user.
        }
        const QByteArray where = "step " + QByteArray::number(step);
        // Read after the change and handed to each kept count of this step, as Put may have broken
        // the order.
        const bool inOrder = log.store.InMomentOrder();
        for (const auto& kept : queries) {
            // About a third of the counts are left out, query by query, so a later count has to
            // cover the changes of several steps.
            if (random.bounded(3) == 0) {
                continue;
            }
            const ChangedRows changed =
                kept->counted ? log.store.RowsChangedSince(kept->revision) : ChangedRows{};
            // Has to come after the changed rows are asked for. Set earlier, it would ask for
            // changes since the present revision and the kept months would miss the ones just
            // made.
            kept->revision = log.lines.Revision();
            kept->counted = true;
            if (kept->billing) {
                CompareMonths(
                    kept->kept.Billing(log.lines, log.services, kept->query, changed, inOrder),
                    SummarizeBillingMonths(log.lines, log.services, kept->query), where);
            } else {
                CompareMonths(kept->kept.Calendar(log.lines, kept->query, changed, inOrder),
                              SummarizeCalendarMonths(log.lines, kept->query), where);
            }
        }
        // Unlike the months, the ids are counted in each step, so this covers the changes of one
        // step. The old revision is again used before it is replaced.
        const ChangedRows idsChanged =
            idsCounted ? log.store.RowsChangedSince(idsRevision) : ChangedRows{};
        idsRevision = log.lines.Revision();
        idsCounted = true;
        // The reference list is built from every line. The set drops repeated ids but has no order
        // of its own, so the ids are sorted before the comparison.
        QSet<QString> every;
        for (int i = 0; i < log.lines.Count(); ++i) {
            every.insert(TabField(log.lines.Get(i), LogField::Id));
        }
        QStringList sorted(every.cbegin(), every.cend());
        sorted.sort();
        QVERIFY2(ids.Ids(log.lines, idsChanged) == sorted, where.constData());
    }
}

// Needs no GUI application. The moc file is included below because the Q_OBJECT class is defined
// in this source and not in a header.
QTEST_GUILESS_MAIN(TestMonthSummaries)
#include "test_month_summaries.moc"

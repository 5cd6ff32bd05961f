#include "RecordLines.h"
#include "log/MonthSummaries.h"
#include "records/RecordList.h"
#include "tariff/TextConversions.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A session of id at "M/d/yy h:mm" that lasted duration and cost telecom and service.
QString Session(const QString& moment, const QString& duration, const QString& telecom = u"00.00"_s,
                const QString& service = u"00.00"_s, const QString& id = u"NET"_s) {
    const QStringList dateAndTime = moment.split(u' ');
    return QStringList{dateAndTime.at(0), dateAndTime.at(1), u"Net"_s,  duration, telecom,
                       service,           u"99.99"_s,        QString(), id}
        .join(u'\t');
}

// A tariff of id whose billing month starts on monthStart, with a free allowance of freeTime
// when one is given.
QString Tariff(const QString& id, const QString& monthStart, const QString& freeTime = {}) {
    return ServiceLine({{ServiceField::ServiceName, u"Net "_s + id},
                        {ServiceField::Id, id},
                        {ServiceField::MonthStart, monthStart},
                        {ServiceField::FreeAllowance, freeTime.isEmpty() ? u"0"_s : u"1"_s},
                        {ServiceField::FreeTime, freeTime.isEmpty() ? u"010:00"_s : freeTime}});
}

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
    const QString free = month.allowanceSeconds ? SecondsToDuration(month.FreeUsed()) + u'/' +
                                                      SecondsToDuration(month.FreeLeft())
                                                : u"-"_s;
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

} // namespace

class TestMonthSummaries : public QObject {
    Q_OBJECT

private slots:
    void calendarMonths_data();
    void calendarMonths();
    void billingMonths_data();
    void billingMonths();
};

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
    QTest::newRow("an empty log asked through a day has that month")
        << QStringList() << QList<int>() << QString() << QDate(2024, 2, 29)
        << QStringList{u"2024-02  0 00:00:00 00.00 00.00 00.00 -"_s} << QList<int>();
    QTest::newRow("sums are rounded once like the totals bar, letters add nothing")
        << QStringList{Session(u"05/02/24 10:00"_s, u"00:01:00"_s, u"0.005"_s, u"1.25"_s),
                       Session(u"05/03/24 10:00"_s, u"00:01:00"_s, u"0.005"_s, u"2.50"_s),
                       Session(u"05/04/24 10:00"_s, u"00:01:00"_s, u"abc"_s, u"x"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-05  3 00:03:00 00.01 03.75 03.76 -"_s} << QList<int>();
    QTest::newRow("unreadable moments and durations are counted apart")
        << QStringList{Session(u"06/01/24 10:00"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"xx/02/24 10:00"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"06/03/24 25:99"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"06/04/24 10:00"_s, u"ab:01:00"_s, u"01.00"_s),
                       Session(u"06/05/24 10:00"_s, u"00:01:00"_s, u"01.00"_s)}
        << QList<int>() << QString() << QDate()
        << QStringList{u"2024-06  2 00:02:00 02.00 00.00 02.00 -"_s} << QList<int>{1, 2, 3};
    QTest::newRow("a selection narrows the months and the unreadable rows")
        << QStringList{Session(u"06/01/24 10:00"_s, u"00:01:00"_s, u"01.00"_s),
                       Session(u"xx/02/24 10:00"_s, u"00:01:00"_s),
                       Session(u"07/01/24 10:00"_s, u"00:02:00"_s, u"02.00"_s),
                       Session(u"08/04/24 10:00"_s, u"ab:01:00"_s),
                       Session(u"08/05/24 10:00"_s, u"00:03:00"_s, u"03.00"_s)}
        << QList<int>{2, 3} << QString() << QDate()
        << QStringList{u"2024-07  1 00:02:00 02.00 00.00 02.00 -"_s} << QList<int>{3};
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
    const MonthSummaries summaries =
        SummarizeCalendarMonths(List(log), MonthQuery{selected, id, through});
    QCOMPARE(MonthTexts(summaries), months);
    QCOMPARE(summaries.unreadableRows, unreadable);
}

void TestMonthSummaries::billingMonths_data() {
    QTest::addColumn<QStringList>("tariffs");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDate>("through");
    QTest::addColumn<QStringList>("months");
    const QString none = u"00:00:00 00.00 00.00 00.00"_s;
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
    QTest::newRow("day 29 in a leap year and in a common one")
        << QStringList{Tariff(u"NET"_s, u"29"_s)}
        << QStringList{Session(u"02/28/23 10:00"_s, u"00:01:00"_s),
                       Session(u"03/01/23 10:00"_s, u"00:01:00"_s),
                       Session(u"02/28/24 10:00"_s, u"00:01:00"_s),
                       Session(u"02/29/24 10:00"_s, u"00:01:00"_s)}
        << QList<int>() << QString() << QDate(2024, 3, 1) << [none] {
               QStringList months{u"2023-01-29 NET 1 00:01:00 00.00 00.00 00.00 -"_s,
                                  u"2023-03-01 NET 1 00:01:00 00.00 00.00 00.00 -"_s};
               for (int month = 3; month <= 12; ++month) {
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
    QTest::newRow("free time used and left; a session over midnight counts whole")
        << QStringList{Tariff(u"NET"_s, u"15"_s, u"001:00"_s)}
        << QStringList{Session(u"03/14/24 23:30"_s, u"00:50:00"_s),
                       Session(u"03/15/24 10:00"_s, u"00:40:00"_s),
                       Session(u"03/20/24 10:00"_s, u"00:30:00"_s, u"00.00"_s, u"00.30"_s)}
        << QList<int>() << QString() << QDate(2024, 4, 20)
        << QStringList{u"2024-02-15 NET 1 00:50:00 00.00 00.00 00.00 00:50:00/00:10:00"_s,
                       u"2024-03-15 NET 2 01:10:00 00.00 00.30 00.30 01:00:00/00:00:00"_s,
                       u"2024-04-15 NET 0 "_s + none + u" 00:00:00/01:00:00"_s};
    QTest::newRow("a selection counts its sessions, the allowance every record")
        << QStringList{Tariff(u"NET"_s, u"01"_s, u"001:00"_s)}
        << QStringList{Session(u"03/01/24 10:00"_s, u"00:40:00"_s),
                       Session(u"03/02/24 10:00"_s, u"00:05:00"_s),
                       Session(u"03/03/24 10:00"_s, u"00:10:00"_s)}
        << QList<int>{1, 2} << QString() << QDate()
        << QStringList{u"2024-03-01 NET 2 00:15:00 00.00 00.00 00.00 00:55:00/00:05:00"_s};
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
    QTest::newRow("the asked id runs on to the day even without a session")
        << QStringList{Tariff(u"NET"_s, u"10"_s, u"002:00"_s)}
        << QStringList{Session(u"03/01/24 10:00"_s, u"00:10:00"_s, u"00.00"_s, u"00.00"_s,
                               u"ABC"_s)}
        << QList<int>() << u"NET"_s << QDate(2024, 3, 9)
        << QStringList{u"2024-02-10 NET 0 "_s + none + u" 00:00:00/02:00:00"_s};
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

QTEST_GUILESS_MAIN(TestMonthSummaries)
#include "test_month_summaries.moc"

/*
 * Checks that month and day summaries add up the received and sent bytes of the right sessions.
 * Sessions are log lines, while their bytes lie in a separate VolumeLog, tied to a line by a key
 * made from the record and by its occurrence among equal keys. Two table-driven tests compare a
 * small fixed log with sums worked out by hand. The last test changes a log at random and holds
 * months updated from the changed rows against months summed afresh. Results are compared as short
 * texts, so a failure shows label, sessions and bytes at once.
 */
#include "LogTestLines.h"
#include "RecordLines.h"
#include "TempHome.h"
#include "log/DaySummaries.h"
#include "log/MomentOrder.h"
#include "log/MonthSummaries.h"
#include "log/VolumeLog.h"
#include "records/Errors.h"
#include "records/RecordList.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

// The bytes of the months and days of the log, from the volume file beside it.

namespace {

// A session of id at "M/d/yy h:mm" that lasted a minute and cost telecom.
QString Session(const QString& moment, const QString& telecom = u"01.00"_s,
                const QString& id = u"NET"_s) {
    // The moment needs its space: date and time become two fields of the tab-separated record, and
    // at(1) has nothing to return without it.
    const QStringList dateAndTime = moment.split(u' ');
    return QStringList{dateAndTime.at(0), dateAndTime.at(1), u"Net"_s,
                       u"00:01:00"_s,     telecom,           u"00.00"_s,
                       u"99.99"_s,        QString(),         id}
        .join(u'\t');
}

// The month start is a day of the month as text; "15" makes billing months run from the 15th to
// the 14th.
QString Tariff(const QString& id, const QString& monthStart) {
    return ServiceLine({{ServiceField::ServiceName, u"Net "_s + id},
                        {ServiceField::Id, id},
                        {ServiceField::MonthStart, monthStart}});
}

// Lines keep their order, so an index in the list is the row that Volumes and the selections refer
// to.
RecordList List(const QStringList& lines) {
    RecordList list;
    for (const QString& line : lines) {
        list.Add(line);
    }
    return list;
}

// The volumes of the log's rows: "ROW RX TX" each.
void AddVolumes(VolumeLog& volumes, const RecordList& log, const QStringList& given) {
    // The key alone cannot tell two sessions with equal keys apart, so each volume is stored with
    // the occurrence its row has in the log. The log must therefore be complete before this runs.
    for (const QString& entry : given) {
        const QStringList word = entry.split(u' ');
        const int row = word[0].toInt();
        volumes.Add(VolumeKeyOfRecord(log.Get(row)), KeyOccurrenceAt(log, row),
                    {word[1].toULongLong(), word[2].toULongLong()});
    }
}

// Gives for example "2024-02 4 1400/140": label, sessions, received/sent.
QString VolumeOf(const QString& label, int sessions, const SessionVolume& volume) {
    return label + u' ' + QString::number(sessions) + u' ' + QString::number(volume.received) +
           u'/' + QString::number(volume.sent);
}

QStringList MonthVolumes(const MonthSummaries& summaries) {
    QStringList texts;
    for (const MonthSummary& month : summaries.months) {
        texts.append(VolumeOf(month.Label(), month.sessions, month.volume));
    }
    return texts;
}

// The volume file with a byte more received in every session.
QByteArray OneByteMore(const VolumeLog& volumes) {
    // Keys are copied from the lines and only the received count changes, so the new file still
    // belongs to the same sessions. A line without a readable volume counts as 0/0 and comes out
    // as 1/0.
    QByteArray file;
    for (const LineView line : volumes.Lines().Lines()) {
        const SessionVolume volume = ReadVolumeLine(line).value_or(SessionVolume{});
        file += VolumeLineText(VolumeKeyOfLine(line), {volume.received + 1, volume.sent}).toUtf8() +
                "\r\n";
    }
    return file;
}

// The moments sit on the borders: a minute before and exactly at the start of February, and on the
// 14th, the last day of NET's billing month. Row 1 is the only one of WEB.
const QStringList Log{
    Session(u"01/31/24 23:59"_s), Session(u"02/01/24 00:00"_s, u"02.00"_s, u"WEB"_s),
    Session(u"02/14/24 10:00"_s), Session(u"02/14/24 18:00"_s, u"03.00"_s),
    Session(u"02/20/24 10:00"_s), Session(u"03/01/24 10:00"_s)};
// Each row has its own amount, and sent is a tenth of received, so a wrong row or swapped
// directions show in the sums. Row 5 is left out on purpose, to count as a session of 0/0.
const QStringList Volumes{u"0 100 10"_s, u"1 200 20"_s, u"2 300 30"_s, u"3 400 40"_s,
                          u"4 500 50"_s};

} // namespace

class TestMonthVolumes : public QObject {
    Q_OBJECT

private slots:
    // The current date format is shared state, so it is set back to the default before each test
    // and each row.
    void init() { DateFormat::SetCurrent(DateFormat{}); }

    // Each row: the query's id (NET's billing months begin on the 15th), whether billing months,
    // the rows selected, and the months' sessions and bytes; the last record has no volume.
    void monthsSumTheirSessionsBytes_data() {
        // Worked example: February of every id is rows 1 to 4, 200 + 300 + 400 + 500 = 1400; for
        // NET alone row 1 drops out, leaving 1200.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("billing");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("calendar months of every id")
            << QString() << false << QList<int>{}
            << QStringList{u"2024-01 1 100/10"_s, u"2024-02 4 1400/140"_s, u"2024-03 1 0/0"_s};
        QTest::newRow("calendar months of one id")
            << u"NET"_s << false << QList<int>{}
            << QStringList{u"2024-01 1 100/10"_s, u"2024-02 3 1200/120"_s, u"2024-03 1 0/0"_s};
        // Rows 0, 2 and 3 fall before February 15th: 100 + 300 + 400 = 800. Rows 4 and 5 fall
        // after it: 500 + 0.
        QTest::newRow("billing months")
            << u"NET"_s << true << QList<int>{}
            << QStringList{u"2024-01-15 3 800/80"_s, u"2024-02-15 2 500/50"_s};
        // Each id keeps its own month start, so WEB's month from February 1st stands between NET's
        // two, in order of their first day.
        QTest::newRow("billing months of every id")
            << QString() << true << QList<int>{}
            << QStringList{u"2024-01-15 3 800/80"_s, u"2024-02-01 1 200/20"_s,
                           u"2024-02-15 2 500/50"_s};
        // An empty selection takes the whole log; this one takes rows 1, 3 and 5 only, so February
        // is 200 + 400 = 600.
        QTest::newRow("a selection") << QString() << false << QList<int>{1, 3, 5}
                                     << QStringList{u"2024-02 2 600/60"_s, u"2024-03 1 0/0"_s};
    }
    void monthsSumTheirSessionsBytes() {
        QFETCH(QString, id);
        QFETCH(bool, billing);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, months);
        const RecordList log = List(Log);
        const RecordList services = List({Tariff(u"NET"_s, u"15"_s), Tariff(u"WEB"_s, u"1"_s)});
        VolumeLog volumes;
        AddVolumes(volumes, log, Volumes);
        const MonthQuery query{selected, id, {}};
        const MonthSummaries summaries =
            billing ? SummarizeBillingMonths(log, services, query, &volumes)
                    : SummarizeCalendarMonths(log, query, &volumes);
        QCOMPARE(MonthVolumes(summaries), months);
        for (const MonthSummary& month : summaries.months) {
            // The days are found from the month and the selection again, so a month that counted
            // sessions must also yield days.
            QCOMPARE(SummarizeDays(log, month, selected, &volumes).size() > 0, month.sessions > 0);
        }
    }

    // Each row: the month (its index in the calendar or billing months), and its days.
    void daysOfAMonth_data() {
        // The index counts the months that the query yields, so February is 1 for every id but 0
        // for WEB, which has no session in January.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("billing");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("calendar month of every id")
            << QString() << false << QList<int>{} << 1
            << QStringList{u"2024-02-01 1 200/20 02.00"_s, u"2024-02-14 2 700/70 04.00"_s,
                           u"2024-02-20 1 500/50 01.00"_s};
        QTest::newRow("calendar month of one id") << u"WEB"_s << false << QList<int>{} << 0
                                                  << QStringList{u"2024-02-01 1 200/20 02.00"_s};
        QTest::newRow("billing month across two calendar months")
            << u"NET"_s << true << QList<int>{} << 0
            << QStringList{u"2024-01-31 1 100/10 01.00"_s, u"2024-02-14 2 700/70 04.00"_s};
        // The 14th has two sessions, but only row 3 is selected: 400/40 and 03.00, not 700/70 and
        // 04.00. SummarizeDays needs the same selection as the query for this.
        QTest::newRow("a selection")
            << QString() << false << QList<int>{1, 3} << 0
            << QStringList{u"2024-02-01 1 200/20 02.00"_s, u"2024-02-14 1 400/40 03.00"_s};
    }
    void daysOfAMonth() {
        QFETCH(QString, id);
        QFETCH(bool, billing);
        QFETCH(QList<int>, selected);
        QFETCH(int, month);
        QFETCH(QStringList, days);
        const RecordList log = List(Log);
        const RecordList services = List({Tariff(u"NET"_s, u"15"_s), Tariff(u"WEB"_s, u"1"_s)});
        VolumeLog volumes;
        AddVolumes(volumes, log, Volumes);
        const MonthQuery query{selected, id, {}};
        const MonthSummaries summaries =
            billing ? SummarizeBillingMonths(log, services, query, &volumes)
                    : SummarizeCalendarMonths(log, query, &volumes);
        QStringList texts;
        for (const DaySummary& day : SummarizeDays(
                 log, summaries.months.at(static_cast<size_t>(month)), selected, &volumes)) {
            // The money is added to the text to show that bytes and cost come from the same
            // sessions: on the 14th 01.00 + 03.00 = 04.00.
            texts.append(VolumeOf(day.day.toString(u"yyyy-MM-dd"), day.sessions, day.volume) +
                         u' ' + MoneyText(day.sum.GrandTotal()));
        }
        QCOMPARE(texts, days);
    }

    // Months kept from one count to the next sum the bytes the whole log sums to, after sessions
    // logged with their volumes, edits that move a volume, deletions, several changes between two
    // counts, and a volume file read again while the lines stood.
    void keptMonthsFollowTheVolumes_data() {
        QTest::addColumn<bool>("billing");
        QTest::newRow("calendar") << false;
        QTest::newRow("billing") << true;
    }
    void keptMonthsFollowTheVolumes() {
        QFETCH(bool, billing);
        // The seed is fixed, so that a failing run can be repeated.
        QRandomGenerator random(1201);
        LogFixture log{Tariff(u"NET"_s, u"15"_s), Tariff(u"WEB"_s, u"1"_s)};
        // Whole minutes only, since the record's text holds no seconds; 730 days from January 1st
        // 2024 reach to the end of December 30th 2025.
        const auto randomSession = [&] {
            const QDateTime began = QDateTime(QDate(2024, 1, 1), QTime(0, 0))
                                        .addSecs(random.bounded(2 * 365 * 24 * 60) * qint64{60});
            return Session(began.toString(u"M/d/yy h:mm"), u"01.00"_s,
                           random.bounded(2) == 0 ? u"NET"_s : u"WEB"_s);
        };
        // The unsigned bound makes bounded return an unsigned number, which goes into the byte
        // counts within braces without narrowing.
        const auto randomVolume = [&] {
            return SessionVolume{random.bounded(1000u), random.bounded(1000u)};
        };
        TempHome home;
        // The log gets a file name in the temporary home, so that saving and reading again below
        // work on real files there.
        log.store.SetLogFileName(home.Path(u"brevolnt.bvl"_s));
        // A reference, so that each count reads the store's volumes as they stand by then.
        const VolumeLog& volumes = log.store.Volumes();
        KeptMonthSummaries kept;
        quint64 revision = 0;
        bool counted = false;
        // Billing takes every id, to mix months from the 15th with months from the 1st; calendar
        // takes NET alone, to have WEB's sessions passed over.
        const MonthQuery query{{}, billing ? QString() : u"NET"_s, {}};
        for (int step = 0; step < 200; ++step) {
            const int count = log.lines.Count();
            // bounded needs a range above 0, so an empty log gets place 0, which goes unused.
            const int place = count == 0 ? 0 : random.bounded(count);
            // Below 10 records sessions are only added, so that later edits and deletions have
            // something to work on. After that two in five steps add, and one each edits, deletes
            // or repeats a moment.
            switch (count < 10 ? 0 : random.bounded(5)) {
            case 0:
            case 1: {
                log.store.AddVolume(
                    log.store.InsertLogRecord(LogStore::NoReplacement, randomSession()),
                    randomVolume());
                break;
            }
            case 2:
                // Replaces the record at place with one of another moment or id, without naming a
                // volume: the bytes it had must move with it.
                log.store.InsertLogRecord(place, randomSession());
                break;
            case 3:
                log.store.DeleteRecords({place});
                break;
            default:
                // A session that began when one of the log did; now and then the volume file
                // written by another program, each session's bytes one more, and read again.
                if (random.bounded(8) == 0) {
                    // The order matters: save first, then put the changed file in place, then read
                    // it. The bytes change here while no log line does, so changes to the lines
                    // alone would not tell the kept months to update.
                    log.store.SaveLog();
                    home.Write(u"brevolnt.bvv"_s, OneByteMore(volumes));
                    log.store.ReloadVolumes();
                } else {
                    // The same line a second time gives the same key, so only the occurrence tells
                    // the two volumes apart.
                    log.store.AddVolume(
                        log.store.InsertLogRecord(LogStore::NoReplacement, log.lines.Get(place)),
                        randomVolume());
                }
                break;
            }
            // One step in three goes uncounted; the revision stays as it was, so the next count
            // has to cover several changes at once.
            if (random.bounded(3) == 0) {
                continue;
            }
            // Ask for the changes before the revision is moved on, or there would be none to find.
            // The first count has no earlier revision and passes an empty ChangedRows.
            const ChangedRows changed =
                counted ? log.store.RowsChangedSince(revision) : ChangedRows{};
            revision = log.lines.Revision();
            counted = true;
            const bool inOrder = log.store.InMomentOrder();
            const MonthSummaries keptMonths =
                billing ? kept.Billing(log.lines, log.services, query, changed, inOrder, &volumes)
                        : kept.Calendar(log.lines, query, changed, inOrder, &volumes);
            // The same query over the whole log, with nothing kept, is the measure for the kept
            // months.
            const MonthSummaries summed =
                billing ? SummarizeBillingMonths(log.lines, log.services, query, &volumes)
                        : SummarizeCalendarMonths(log.lines, query, &volumes);
            QCOMPARE(MonthVolumes(keptMonths), MonthVolumes(summed));
        }
    }
};

QTEST_GUILESS_MAIN(TestMonthVolumes)
#include "test_month_volumes.moc"

/*
 * Costs a log under a second set of tariffs and checks what CostUnderOtherTariffs hands back: the
 * recosted lines, the log rows they belong to, and the records left out with their reasons. The
 * first tests use a log of four records with costs that can be worked out by hand. The last one
 * builds random logs and takes its expected lines from a recost of a full copy. Throughout, an
 * empty selection stands for the whole log, and a selection narrows what is returned but not what
 * uses up a free allowance.
 */
#include "LogTestLines.h"
#include "RecordLines.h"
#include "log/CountedRows.h"
#include "log/WhatIfCosting.h"
#include "records/TabField.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Three sessions of NET over two months and one of an id that only today's tariffs know.
RecordList SampleLog() {
    // The tests refer to these records by row: 0 and 1 are the January sessions of 30 and 10
    // minutes, 2 is the hour in February, and 3 is the record of OLD. Adding or reordering lines
    // shifts the expected rows and costs.
    RecordList log;
    for (const QString& line : {LogLine(u"01/10/26"_s, u"10:00"_s, u"00:30:00"_s),
                                LogLine(u"01/20/26"_s, u"10:00"_s, u"00:10:00"_s),
                                LogLine(u"02/05/26"_s, u"10:00"_s, u"01:00:00"_s),
                                LogLine(u"02/06/26"_s, u"10:00"_s, u"00:05:00"_s, u"OLD"_s)}) {
        log.Add(line);
    }
    return log;
}

// Gives one text per line with the telecom, service and total amounts in that order, parted by
// single spaces, so a wrong split between the two kinds of cost shows even where the total is
// right.
QStringList CostsOf(const RecordList& lines) {
    QStringList costs;
    for (const LineView line : lines.Lines()) {
        costs.append(TabField(line, LogField::TelecomAmount) + u' ' +
                     TabField(line, LogField::ServiceAmount) + u' ' +
                     TabField(line, LogField::TotalAmount));
    }
    return costs;
}

RecordList Tariffs(const QString& line) {
    RecordList services(RecordList::Order::Sorted);
    services.Add(line);
    return services;
}

// Two ids with allowances from different days of the month; the compared log has a third id.
QStringList OtherTariffs() {
    // Telecom cost of A is per minute and its service cost per hour, with 90 free minutes from the
    // 31st, a day that many months lack. B pays telecom per call and service per minute, with 45
    // free minutes from the 15th. The two allowances thus start afresh at different points of the
    // same log.
    return {ServiceLine({{ServiceField::Id, u"A"_s},
                         {ServiceField::TelecomCost, u"000.0700"_s},
                         {ServiceField::ServiceCost, u"001.2000"_s},
                         {ServiceField::ServiceBasis, u"1"_s},
                         {ServiceField::FreeAllowance, u"1"_s},
                         {ServiceField::FreeTime, u"001:30"_s},
                         {ServiceField::MonthStart, u"31"_s}}),
            ServiceLine({{ServiceField::Id, u"B"_s},
                         {ServiceField::TelecomCost, u"000.2000"_s},
                         {ServiceField::TelecomBasis, u"3"_s},
                         {ServiceField::ServiceCost, u"000.1000"_s},
                         {ServiceField::FreeAllowance, u"1"_s},
                         {ServiceField::FreeTime, u"000:45"_s},
                         {ServiceField::MonthStart, u"15"_s}})};
}

// Builds log lines in order of time with ids drawn from A, B and C. Sessions last from 0 to 5399
// seconds, just under an hour and a half, so a single one can nearly use up A's allowance or go
// well past B's.
QStringList RandomLog(QRandomGenerator& random, int records) {
    static const QStringList ids{u"A"_s, u"B"_s, u"C"_s};
    QDateTime moment(QDate(2023, 11, 1), QTime(0, 0));
    QStringList lines;
    for (int i = 0; i < records; ++i) {
        // The step is at least one minute, the resolution of the written time, so no two records
        // share a start. It stays under three days and averages about a day and a half, which
        // spreads 150 records over roughly seven months and so over many allowance periods.
        moment = moment.addSecs(60 * random.bounded(1, 3 * 24 * 60));
        const int seconds = random.bounded(0, 5400);
        lines << LogLine(moment.toString(u"MM/dd/yy"), moment.toString(u"HH:mm"),
                         QTime(0, 0).addSecs(seconds).toString(u"HH:mm:ss"),
                         ids.at(random.bounded(static_cast<int>(ids.size()))));
    }
    return lines;
}

} // namespace

class TestWhatIfCosting : public QObject {
    Q_OBJECT

private slots:
    void costsUnderOtherTariffs_data();
    void costsUnderOtherTariffs();
    void selectionCountsEarlierAllowance();
    void recordsWithoutATariffAtTheirTimeAreLeftOut();
    void equalsARecostOfACopy();
};

// Costs are listed for the three NET records alone. With an allowance of 20 minutes at 0.10 a
// minute, the first session pays for 30 - 20 = 10 minutes, or 1.00, the second for its full 10
// minutes, also 1.00, and the one in February for 60 - 20 = 40 minutes, or 4.00.
void TestWhatIfCosting::costsUnderOtherTariffs_data() {
    QTest::addColumn<QString>("tariff");
    QTest::addColumn<QStringList>("costs");
    QTest::newRow("per minute") << ServiceLine({{ServiceField::TelecomCost, u"000.1000"_s}})
                                << QStringList{u"03.00 00.00 03.00"_s, u"01.00 00.00 01.00"_s,
                                               u"06.00 00.00 06.00"_s};
    // Basis 1 charges by the hour in proportion: 30 minutes at 1.80 an hour cost 0.90 and 10
    // minutes cost 0.30.
    QTest::newRow("per hour") << ServiceLine({{ServiceField::TelecomCost, u"001.8000"_s},
                                              {ServiceField::TelecomBasis, u"1"_s}})
                              << QStringList{u"00.90 00.00 00.90"_s, u"00.30 00.00 00.30"_s,
                                             u"01.80 00.00 01.80"_s};
    // Basis 3 charges the same sum whatever the length, so 10 minutes and an hour both cost 0.50.
    QTest::newRow("per call") << ServiceLine({{ServiceField::TelecomCost, u"000.5000"_s},
                                              {ServiceField::TelecomBasis, u"3"_s}})
                              << QStringList{u"00.50 00.00 00.50"_s, u"00.50 00.00 00.50"_s,
                                             u"00.50 00.00 00.50"_s};
    // Twenty free minutes from the 1st: the first session uses them up, the second pays in
    // full, February starts afresh.
    QTest::newRow("free allowance")
        << ServiceLine({{ServiceField::ServiceCost, u"000.1000"_s},
                        {ServiceField::FreeAllowance, u"1"_s},
                        {ServiceField::FreeTime, u"000:20"_s},
                        {ServiceField::MonthStart, u"01"_s}})
        << QStringList{u"00.00 01.00 01.00"_s, u"00.00 01.00 01.00"_s, u"00.00 04.00 04.00"_s};
    // The tariff is named net and the records NET; they must still match, or the three records
    // would be counted as missing ids.
    QTest::newRow("id in other letters")
        << ServiceLine({{ServiceField::TelecomCost, u"000.1000"_s}, {ServiceField::Id, u"net"_s}})
        << QStringList{u"03.00 00.00 03.00"_s, u"01.00 00.00 01.00"_s, u"06.00 00.00 06.00"_s};
}

void TestWhatIfCosting::costsUnderOtherTariffs() {
    QFETCH(QString, tariff);
    QFETCH(QStringList, costs);
    const RecordList log = SampleLog();
    // The lines are kept from before the costing, since the log itself must come out unchanged:
    // the new amounts belong in otherLines only.
    const QStringList before = LinesOf(log);
    ManualClock clock;
    const WhatIfCosting costing = CostUnderOtherTariffs(log, {}, Tariffs(tariff), clock);
    QCOMPARE(CostsOf(costing.otherLines), costs);
    // The parentheses around the braced lists keep the preprocessor from taking their commas as
    // further macro arguments.
    QCOMPARE(costing.rows, (QList<int>{0, 1, 2}));
    // The record of OLD is named instead of being costed under the other file's first tariff.
    QCOMPARE(costing.missingIds, (std::map<QString, int>{{u"OLD"_s, 1}}));
    QCOMPARE(LinesOf(log), before);
}

// The first session is not selected, yet its half hour has already used January's 20 free minutes.
// The second therefore pays 1.00 for its 10 minutes; counting the allowance from the selected rows
// alone would make it free. The rows returned are those of the log, not positions within the
// selection.
void TestWhatIfCosting::selectionCountsEarlierAllowance() {
    ManualClock clock;
    const WhatIfCosting costing =
        CostUnderOtherTariffs(SampleLog(), {1, 2},
                              Tariffs(ServiceLine({{ServiceField::ServiceCost, u"000.1000"_s},
                                                   {ServiceField::FreeAllowance, u"1"_s},
                                                   {ServiceField::FreeTime, u"000:20"_s},
                                                   {ServiceField::MonthStart, u"01"_s}})),
                              clock);
    QCOMPARE(costing.rows, (QList<int>{1, 2}));
    QCOMPARE(CostsOf(costing.otherLines),
             (QStringList{u"00.00 01.00 01.00"_s, u"00.00 04.00 04.00"_s}));
    // The record of OLD is in row 3, outside the selection, so it is not reported as missing
    // either.
    QVERIFY(costing.missingIds.empty());
}

// Twenty free minutes on weekdays alone: the Saturday session of 10 January has no tariff at its
// time. It is left out without a word, yet its half hour uses January's allowance as a recost
// counts it, so the session of the 20th pays in full.
void TestWhatIfCosting::recordsWithoutATariffAtTheirTimeAreLeftOut() {
    ManualClock clock;
    const WhatIfCosting costing =
        CostUnderOtherTariffs(SampleLog(), {},
                              Tariffs(ServiceLine({{ServiceField::ServiceCost, u"000.1000"_s},
                                                   {ServiceField::Sat, u"0"_s},
                                                   {ServiceField::Sun, u"0"_s},
                                                   {ServiceField::FreeAllowance, u"1"_s},
                                                   {ServiceField::FreeTime, u"000:20"_s},
                                                   {ServiceField::MonthStart, u"01"_s}})),
                              clock);
    QCOMPARE(costing.rows, (QList<int>{1, 2}));
    QCOMPARE(CostsOf(costing.otherLines),
             (QStringList{u"00.00 01.00 01.00"_s, u"00.00 04.00 04.00"_s}));
    QCOMPARE(costing.noTariffAtTime, (std::map<QString, int>{{u"NET"_s, 1}}));
    QCOMPARE(costing.missingIds, (std::map<QString, int>{{u"OLD"_s, 1}}));
    // Left out records come in row order, whatever their reason: the Saturday session in row 0
    // stands before the record of OLD in row 3. The two maps above count the same records by id.
    QCOMPARE(costing.leftOut.size(), size_t(2));
    QCOMPARE(costing.leftOut[0].row, 0);
    QVERIFY(costing.leftOut[0].reason == LeftOutRecord::Reason::NoTariffAtTime);
    QCOMPARE(costing.leftOut[1].row, 3);
    QVERIFY(costing.leftOut[1].reason == LeftOutRecord::Reason::NoTariffOfId);
    // Verb and pronoun follow the count, so one record and several need separate wording.
    QCOMPARE(NoTariffAtTimeSummary(u"NET"_s, 1),
             u"1 record has no tariff of NET at its time; it is left out of both sides"_s);
    QCOMPARE(NoTariffAtTimeSummary(u"NET"_s, 73),
             u"73 records have no tariff of NET at their time; they are left out of both sides"_s);
}

// Costing under the other file gives, record for record, what a recost of a copy of the whole log
// under that file gives, selection or not: the records of the id it lacks change nothing else.
void TestWhatIfCosting::equalsARecostOfACopy() {
    // The fixed seed gives the same logs and selections on each run, so a failing round can be
    // repeated. Another draw from the generator inside the loop would change the rounds after it.
    QRandomGenerator random(20261220);
    for (int round = 0; round < 30; ++round) {
        const QStringList lines = RandomLog(random, 150);
        LogFixture copy;
        for (const QString& tariff : OtherTariffs()) {
            copy.services.Add(tariff);
        }
        RecordList log;
        for (const QString& line : lines) {
            log.Add(line);
            copy.lines.Add(line);
        }
        // The copy is recosted from its first row before expected lines are taken from it. Its
        // tariffs must be in place by then, and it holds the whole log even when only some rows
        // are selected.
        copy.store.RecostFrom(0);
        QList<int> selected;
        // Odd rounds pick row 0 and then move on by one to four rows at a time; even rounds leave
        // the selection empty and so cover the whole log.
        if (round % 2 == 1) {
            for (int row = 0; row < log.Count(); row += 1 + random.bounded(4)) {
                selected.append(row);
            }
        }
        const CountedRows counted(log.Count(), selected);
        QList<int> expectedRows;
        QStringList expectedLines;
        int missing = 0;
        for (int row = 0; row < log.Count(); ++row) {
            if (!counted.Counts(row)) {
                continue;
            }
            // Neither tariff has the id C, so its records belong in the count of missing ids and
            // not among the expected lines. Only those within the selection are counted.
            if (TabField(log.Get(row), LogField::Id) == u"C"_s) {
                ++missing;
                continue;
            }
            expectedRows.append(row);
            expectedLines.append(copy.lines.Get(row));
        }
        ManualClock clock;
        RecordList otherDefs(RecordList::Order::Sorted);
        for (const QString& tariff : OtherTariffs()) {
            otherDefs.Add(tariff);
        }
        const WhatIfCosting costing = CostUnderOtherTariffs(log, selected, otherDefs, clock);
        QCOMPARE(costing.rows, expectedRows);
        // Whole lines are compared here, not just the amounts, so a change to another field of a
        // record would show too.
        QCOMPARE(LinesOf(costing.otherLines), expectedLines);
        // The expected map has an entry for C even if its count is zero, which would not equal an
        // empty map. A round therefore needs at least one counted record of C; much shorter logs
        // could lack one.
        QCOMPARE(costing.missingIds, (std::map<QString, int>{{u"C"_s, missing}}));
    }
}

QTEST_GUILESS_MAIN(TestWhatIfCosting)
#include "test_what_if_costing.moc"

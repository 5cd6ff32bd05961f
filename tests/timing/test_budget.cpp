/*
 * Checks how money and time budgets are read, stored, measured against a month's logged records
 * and told to the user. BudgetFixture puts one BudgetWatch over a log, tariffs, settings in a
 * temporary folder, a clock set by hand and a notifier that keeps its notes. Tests set a limit,
 * call Update with the running session's cost and seconds, and compare the level or the notes. The
 * running amounts come on top of the logged ones, and a second Settings object sees a change after
 * Flush has written it.
 */
#include "ManualClock.h"
#include "RecordLines.h"
#include "RecordingNotifier.h"
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "timing/BudgetText.h"
#include "timing/BudgetWatch.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A costed record of id that began at the moment (month/day/year) with its duration and total.
QString CostedLine(const QString& date, const QString& duration, const QString& total,
                   const QString& id = u"NET"_s) {
    // Fields are told apart by their position, so the empty eighth one must stay or the id would
    // slip out of the ninth. The total fills both the fifth and the seventh field.
    return QStringList{date,       u"10:00"_s, u"Net"_s,  duration, total,
                       u"00.00"_s, total,      QString(), id}
        .join(u'\t');
}

// The program's parts that a budget reads: December 24th 2026, NET's billing month from the
// 15th, spending of 7.00 and two hours in the calendar month, 3.00 and one hour of it since the
// 15th.
struct BudgetFixture {
    // Members are built in this order and destroyed in reverse: the folder before the settings
    // kept in it, and the watch last, after all that it is handed.
    TempHome home;
    DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    Settings settings{locations};
    RecordList services{RecordList::Order::Sorted};
    RecordList log;
    ManualClock clock{QDateTime(QDate(2026, 12, 24), QTime(10, 15))};
    RecordingNotifier notifier;
    BudgetWatch watch{log, services, settings, clock, notifier, nullptr};

    // The watch is built before the lists are filled, so the tests rely on it reading the live
    // lists and not a copy taken at its construction.
    BudgetFixture() {
        services.Add(ServiceLine({{ServiceField::MonthStart, u"15"_s}}));
        // Three of the six records count in December: 2.00 + 2.00 + 3.00 = 7.00, and 30 + 30 + 60
        // minutes are two hours. November 30th lies before the month. A record with an unreadable
        // duration drops out together with its 9.00, and the last, its day replaced by xx, with
        // its 40.00.
        for (const QString& line : {CostedLine(u"11/30/26"_s, u"05:00:00"_s, u"50.00"_s),
                                    CostedLine(u"12/01/26"_s, u"00:30:00"_s, u"02.00"_s),
                                    CostedLine(u"12/10/26"_s, u"00:30:00"_s, u"02.00"_s),
                                    CostedLine(u"12/12/26"_s, u"no time"_s, u"09.00"_s),
                                    CostedLine(u"12/20/26"_s, u"01:00:00"_s, u"03.00"_s),
                                    CostedLine(u"12/21/26"_s, u"05:00:00"_s, u"40.00"_s, u"OTHER"_s)
                                        .replace(u"12/21/26"_s, u"12/xx/26"_s)}) {
            log.Add(line);
        }
    }
};

} // namespace

class TestBudget : public QObject {
    Q_OBJECT

private slots:
    void budgetTexts_data();
    void budgetTexts();
    void level_data();
    void level();
    void calendarMonthTotal();
    void warnsOncePerMonthAndThreshold();
    void followsChangedBudgets_data();
    void followsChangedBudgets();
};

void TestBudget::budgetTexts_data() {
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("hundredths");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("moneyText");
    QTest::addColumn<QString>("timeText");
    QTest::newRow("both") << u"25.00"_s << u"020:30"_s << qint64{2500} << qint64{73800}
                          << u"25.00"_s << u"020:30"_s;
    // Loosely typed text is read and comes back padded: 7.5 becomes 750 hundredths and then 07.50,
    // 2:05 becomes 7200 + 300 = 7500 seconds and then 002:05.
    QTest::newRow("few digits") << u" 7.5"_s << u"2:05"_s << qint64{750} << qint64{7500}
                                << u"07.50"_s << u"002:05"_s;
    QTest::newRow("none") << QString() << QString() << qint64{0} << qint64{0} << QString()
                          << QString();
    QTest::newRow("unreadable") << u"lots"_s << u"1x:00"_s << qint64{0} << qint64{0} << QString()
                                << QString();
    QTest::newRow("zero or less") << u"-3.00"_s << u"000:00"_s << qint64{0} << qint64{0}
                                  << QString() << QString();
    // 1e308 is a valid double, but its hundredths fit no qint64, so it has to count as no budget
    // instead of being converted.
    QTest::newRow("beyond any month")
        << u"1e308"_s << u"9999999:00"_s << qint64{0} << qint64{0} << QString() << QString();
}

void TestBudget::budgetTexts() {
    QFETCH(QString, money);
    QFETCH(QString, time);
    QFETCH(qint64, hundredths);
    QFETCH(qint64, seconds);
    QFETCH(QString, moneyText);
    QFETCH(QString, timeText);
    QCOMPARE(ReadBudgetMoney(money), hundredths);
    QCOMPARE(ReadBudgetTime(time), seconds);
    QCOMPARE(BudgetMoneyText(hundredths), moneyText);
    QCOMPARE(BudgetTimeText(seconds), timeText);

    // The same counts now pass through the settings file. An id is found whatever its case, and
    // NET's limit must not appear as the overall one, which is kept under the empty id.
    BudgetFixture fixture;
    fixture.settings.SetBudget(u"NET"_s, {hundredths, seconds});
    fixture.settings.Flush();
    const Settings reread(fixture.locations);
    QCOMPARE(reread.Budget(u"net"_s), (BudgetLimit{hundredths, seconds}));
    QCOMPARE(reread.Budget(QString()), BudgetLimit{});
}

void TestBudget::level_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<BudgetLimit>("limit");
    QTest::addColumn<qint64>("runningCost");
    QTest::addColumn<qint64>("runningSeconds");
    QTest::addColumn<int>("level");
    const int within = int(BudgetLevel::Within);
    const int near = int(BudgetLevel::Near);
    const int over = int(BudgetLevel::Over);
    // The overall budget counts December from the 1st: 7.00 and 2 hours so far.
    QTest::newRow("all, under 80 %")
        << QString() << BudgetLimit{1000, 0} << qint64{99} << qint64{0} << within;
    // 700 logged and 100 running make 800 of 1000: exactly 80 % is already near, while 799 in the
    // row above is not.
    QTest::newRow("all, at 80 %") << QString() << BudgetLimit{1000, 0} << qint64{100} << qint64{0}
                                  << near;
    QTest::newRow("all, at 100 %")
        << QString() << BudgetLimit{1000, 0} << qint64{300} << qint64{0} << over;
    QTest::newRow("all, time at 80 %")
        << QString() << BudgetLimit{0, 10 * 3600} << qint64{0} << qint64{6 * 3600} << near;
    // Money stands at 700 of 100000, below 1 %, while time is one second past its two hours; the
    // higher share sets the level.
    QTest::newRow("all, the worse of money and time")
        << QString() << BudgetLimit{100000, 2 * 3600} << qint64{0} << qint64{1} << over;
    // NET's own budget counts its billing month from the 15th: 3.00 and one hour so far.
    QTest::newRow("id, billing month")
        << u"NET"_s << BudgetLimit{500, 0} << qint64{99} << qint64{0} << within;
    QTest::newRow("id, billing month at 80 %")
        << u"net"_s << BudgetLimit{500, 0} << qint64{100} << qint64{0} << near;
    QTest::newRow("no budget") << u"NET"_s << BudgetLimit{} << qint64{999999} << qint64{999999}
                               << within;
}

void TestBudget::level() {
    QFETCH(QString, id);
    QFETCH(BudgetLimit, limit);
    QFETCH(qint64, runningCost);
    QFETCH(qint64, runningSeconds);
    QFETCH(int, level);
    BudgetFixture fixture;
    fixture.settings.SetBudget(id, limit);
    QCOMPARE(int(fixture.watch.Update(u"NET"_s, runningCost, runningSeconds, 0)), level);
}

void TestBudget::calendarMonthTotal() {
    BudgetFixture fixture;
    const TotalsSum month = fixture.watch.CalendarMonth();
    QCOMPARE(month.GrandTotal(), qint64{700});
    QCOMPARE(month.Seconds(), qint64{2 * 3600});
    // A record logged later counts at once.
    fixture.log.Add(CostedLine(u"12/24/26"_s, u"00:10:00"_s, u"01.00"_s));
    QCOMPARE(fixture.watch.CalendarMonth().GrandTotal(), qint64{800});
}

// With 7.00 logged and a budget of 10.00, a running cost of 50 makes 75 %, 150 makes 85 % and 350
// makes 105 %.
void TestBudget::warnsOncePerMonthAndThreshold() {
    BudgetFixture fixture;
    fixture.settings.SetBudget(QString(), {1000, 0});
    fixture.watch.Update(u"NET"_s, 50, 0, 0);
    QCOMPARE(fixture.notifier.notes, QStringList());
    for (int tick = 0; tick < 3; ++tick) {
        fixture.watch.Update(u"NET"_s, 150, 0, 0);
    }
    QCOMPARE(fixture.notifier.notes,
             QStringList{u"80 % of the monthly budget spent | All services: 08.50 of 10.00 this "
                         "month."_s});
    fixture.watch.Update(u"NET"_s, 350, 0, 0);
    fixture.watch.Update(u"NET"_s, 400, 0, 0);
    QCOMPARE(fixture.notifier.notes.size(), 2);
    QCOMPARE(fixture.notifier.notes.last(),
             u"Monthly budget spent | All services: 10.50 of 10.00 this month."_s);

    // What was told survives the end of the program.
    fixture.settings.Flush();
    // The restarted watch has no memory of the first one, so its silence at 11.00 of 10.00 depends
    // on the warnings already told being read back from the file.
    Settings reread(fixture.locations);
    RecordingNotifier later;
    BudgetWatch restarted(fixture.log, fixture.services, reread, fixture.clock, later, nullptr);
    restarted.Update(u"NET"_s, 400, 0, 0);
    QCOMPARE(later.notes, QStringList());

    // A new month warns afresh.
    fixture.clock.SetNow(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    // The log has no record in January, so the running 800 is the whole sum and reaches 80 % by
    // itself.
    fixture.watch.Update(u"NET"_s, 800, 0, 0);
    QCOMPARE(fixture.notifier.notes.size(), 3);
}

void TestBudget::followsChangedBudgets_data() {
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<qint64>("laterMs");
    QTest::addColumn<int>("level");
    // The tick of a running session asks for the level twice a second: it reads no file, so a
    // budget edited in the settings file by hand counts within a few seconds, not at once.
    QTest::newRow("edited by hand, next tick") << true << qint64{500} << int(BudgetLevel::Within);
    QTest::newRow("edited by hand, seconds later")
        << true << qint64{BudgetWatch::SettingsRereadMs} << int(BudgetLevel::Near);
    // One set in the program (the budget dialog) counts at the next tick.
    QTest::newRow("set in the program, next tick")
        << false << qint64{500} << int(BudgetLevel::Near);
}

void TestBudget::followsChangedBudgets() {
    QFETCH(bool, byHand);
    QFETCH(qint64, laterMs);
    QFETCH(int, level);
    BudgetFixture fixture;
    fixture.settings.SetBudget(QString(), {1000, 0});
    // The file must hold the old limit before it is edited below. The Update that follows lets the
    // watch take in 10.00, so that a later change of level proves it noticed the new one.
    fixture.settings.Flush();
    // 7.00 of 10.00.
    QCOMPARE(fixture.watch.Update(u"NET"_s, 0, 0, 0), BudgetLevel::Within);
    if (byHand) {
        QFile file(fixture.locations.SettingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        // If the amount were written differently, the replacement would change nothing and the row
        // that expects Within would still pass; this check rules that out.
        QVERIFY(text.contains("Money=10.00"));
        text.replace("Money=10.00", "Money=8.00");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
        file.close();
    } else {
        // Nothing is flushed here: the watch must see the new limit in the settings object itself.
        fixture.settings.SetBudget(QString(), {800, 0});
    }
    fixture.clock.Advance(laterMs);
    // 7.00 of 8.00.
    QCOMPARE(int(fixture.watch.Update(u"NET"_s, 0, 0, 0)), level);
}

QTEST_GUILESS_MAIN(TestBudget)
#include "test_budget.moc"

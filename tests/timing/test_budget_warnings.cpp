/*
 * Checks the percentages at which a budget warns: how their list is read, leniently from the
 * settings and strictly as typed, and which notes a watch gives as a session's cost grows.
 * WarningsFixture writes a settings file, then opens Settings and a BudgetWatch on it. A table row
 * is a series of steps, and for each the clock is set first and Update called after, because the
 * month is taken from the clock. What was told carries over from step to step until the budget's
 * month changes.
 */
#include "ManualClock.h"
#include "RecordLines.h"
#include "RecordingNotifier.h"
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "timing/BudgetWarnings.h"
#include "timing/BudgetWatch.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A budget of 10.00 a month, of NET or of all services, and the warnings as the settings file
// has them. NET's billing month begins on the 15th, the MonthStart of its first tariff; its
// second tariff's day 3 does not count. The log is empty, so the running session's cost is all
// the month's spending.
struct WarningsFixture {
    // Settings and watch are optional so that they can be made in the constructor's body, once the
    // file is written. The watch refers to the settings and is declared after them, so it is
    // destroyed first.
    TempHome home;
    DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    std::optional<Settings> settings;
    RecordList services{RecordList::Order::Sorted};
    RecordList log;
    ManualClock clock;
    RecordingNotifier notifier;
    std::optional<BudgetWatch> watch;

    WarningsFixture(const QString& budgetId, const QString& warnings) {
        QByteArray ini = "[Budget]\r\n";
        ini += (budgetId.isEmpty() ? u"Money"_s : u"Money:"_s + budgetId).toUtf8() + "=10.00\r\n";
        // A null text leaves the key out altogether, which is how a row asks for the default of 80
        // and 100.
        if (!warnings.isNull()) {
            ini += "Warnings=" + warnings.toUtf8() + "\r\n";
        }
        home.Write(u"brevolnt.ini"_s, ini);
        settings.emplace(locations);
        services.Add(ServiceLine({{ServiceField::MonthStart, u"15"_s}}));
        services.Add(ServiceLine(
            {{ServiceField::ServiceName, u"Weekend"_s}, {ServiceField::MonthStart, u"3"_s}}));
        watch.emplace(log, services, *settings, clock, notifier, nullptr);
    }
};

// Turns the last word of a step into a level; a word other than Near or Over gives Within.
BudgetLevel LevelNamed(QStringView name) {
    if (name == u"Near") {
        return BudgetLevel::Near;
    }
    return name == u"Over" ? BudgetLevel::Over : BudgetLevel::Within;
}

} // namespace

class TestBudgetWarnings : public QObject {
    Q_OBJECT

private slots:
    void readsTheList_data();
    void readsTheList();
    void warnsAtEachChosenPercentage_data();
    void warnsAtEachChosenPercentage();
    void reachedIsExactForLargeCounts();
};

// The lenient reader drops bad entries and falls back to 80,100 when none is left. The strict one
// refuses the whole list for one bad entry, shown here as none. Both sort the list, remove repeats
// and take a missing text as the default.
void TestBudgetWarnings::readsTheList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lenient");
    QTest::addColumn<QString>("strict");
    QTest::newRow("missing") << QString() << u"80,100"_s << u"80,100"_s;
    QTest::newRow("chosen") << u"50,80,100"_s << u"50,80,100"_s << u"50,80,100"_s;
    QTest::newRow("blanks, any order, repeats")
        << u" 100, 50 ,80,50"_s << u"50,80,100"_s << u"50,80,100"_s;
    QTest::newRow("beyond 100") << u"100,150"_s << u"100,150"_s << u"100,150"_s;
    // Just the 60 survives, and its repeat is merged. 0 and 1000 are out of range, and signs,
    // fractions and empty entries are not accepted.
    QTest::newRow("invalid entries") << u"abc,60,0,1000,-5,7.5,+9,,60"_s << u"60"_s << u"none"_s;
    QTest::newRow("nothing readable") << u"x,y"_s << u"80,100"_s << u"none"_s;
}

void TestBudgetWarnings::readsTheList() {
    QFETCH(QString, text);
    QFETCH(QString, lenient);
    QFETCH(QString, strict);
    QCOMPARE(WarningPercentsText(ReadWarningPercents(text)), lenient);
    const std::optional<std::vector<int>> typed = ReadWarningList(text);
    QCOMPARE(typed ? WarningPercentsText(*typed) : u"none"_s, strict);
}

void TestBudgetWarnings::warnsAtEachChosenPercentage_data() {
    QTest::addColumn<QString>("budgetId");
    QTest::addColumn<QString>("warnings");
    // Each step: the moment, the running session's cost in hundredths, the level it shows.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("notes");
    const QString net = u"NET: "_s;
    const QString all = u"All services: "_s;
    const QString month = u" of 10.00 this month."_s;
    // The cost is 11.00 at 23:59 on the 14th. At midnight NET's billing month begins, so 8.50 is
    // near again and both warnings are given a second time.
    QTest::newRow("default, as before")
        << u"NET"_s << QString()
        << QStringList{u"2026-12-14T10:00 790 Within"_s, u"2026-12-14T10:01 800 Near"_s,
                       u"2026-12-14T10:02 900 Near"_s,   u"2026-12-14T10:03 1000 Over"_s,
                       u"2026-12-14T23:59 1100 Over"_s,  u"2026-12-15T00:00 850 Near"_s,
                       u"2026-12-15T10:00 1200 Over"_s}
        << QStringList{u"80 % of the monthly budget spent | "_s + net + u"08.00"_s + month,
                       u"Monthly budget spent | "_s + net + u"10.00"_s + month,
                       u"80 % of the monthly budget spent | "_s + net + u"08.50"_s + month,
                       u"Monthly budget spent | "_s + net + u"12.00"_s + month};
    QTest::newRow("each chosen once, again from the billing day")
        << u"NET"_s << u"50,80,100"_s
        << QStringList{u"2026-12-14T10:00 490 Within"_s, u"2026-12-14T10:01 500 Near"_s,
                       u"2026-12-14T10:02 600 Near"_s,   u"2026-12-14T10:03 800 Near"_s,
                       u"2026-12-14T10:04 1000 Over"_s,  u"2026-12-15T00:00 450 Within"_s,
                       u"2026-12-15T00:01 500 Near"_s}
        << QStringList{u"50 % of the monthly budget spent | "_s + net + u"05.00"_s + month,
                       u"80 % of the monthly budget spent | "_s + net + u"08.00"_s + month,
                       u"Monthly budget spent | "_s + net + u"10.00"_s + month,
                       u"50 % of the monthly budget spent | "_s + net + u"05.00"_s + month};
    // 9.00 passes 50 and 80 in one step. The skipped 50 must not be told later either, so 9.50
    // adds no note.
    QTest::newRow("several reached at once: the highest is told")
        << u"NET"_s << u"50,80,100"_s
        << QStringList{u"2026-12-14T10:00 900 Near"_s, u"2026-12-14T10:01 950 Near"_s}
        << QStringList{u"80 % of the monthly budget spent | "_s + net + u"09.00"_s + month};
    // At 10.00 the level is Over although 100 was not chosen: the list decides the notes, but a
    // spent budget still shows as spent.
    QTest::newRow("invalid entries ignored, no 100 chosen")
        << u"NET"_s << u"abc, 60 ,0,1000"_s
        << QStringList{u"2026-12-14T10:00 600 Near"_s, u"2026-12-14T10:01 1000 Over"_s}
        << QStringList{u"60 % of the monthly budget spent | "_s + net + u"06.00"_s + month};
    // With no percentage chosen below 100 there is nothing to be near to, so 99 % is still Within.
    QTest::newRow("only 100: no amber")
        << u"NET"_s << u"100"_s
        << QStringList{u"2026-12-14T10:00 990 Within"_s, u"2026-12-14T10:01 1000 Over"_s}
        << QStringList{u"Monthly budget spent | "_s + net + u"10.00"_s + month};
    // 11.00 is 110 % and tells the 100; 12.00 reaches 120, which gets a note of its own while the
    // level stays Over.
    QTest::newRow("beyond 100")
        << u"NET"_s << u"100,120"_s
        << QStringList{u"2026-12-14T10:00 1100 Over"_s, u"2026-12-14T10:01 1200 Over"_s}
        << QStringList{u"Monthly budget spent | "_s + net + u"11.00"_s + month,
                       u"120 % of the monthly budget spent | "_s + net + u"12.00"_s + month};
    // The 15th starts no new month for the overall budget, so 6.00 brings no second note; January
    // 1st does, and the 50 is told again.
    QTest::newRow("all services keep the calendar month over the billing day")
        << QString() << u"50,100"_s
        << QStringList{u"2026-12-14T10:00 500 Near"_s, u"2026-12-15T00:00 600 Near"_s,
                       u"2027-01-01T00:00 500 Near"_s}
        << QStringList{u"50 % of the monthly budget spent | "_s + all + u"05.00"_s + month,
                       u"50 % of the monthly budget spent | "_s + all + u"05.00"_s + month};
}

void TestBudgetWarnings::warnsAtEachChosenPercentage() {
    QFETCH(QString, budgetId);
    QFETCH(QString, warnings);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, notes);
    // One fixture serves all steps of a row, since a new one would forget the warnings already
    // told.
    WarningsFixture fixture(budgetId, warnings);
    for (const QString& step : steps) {
        // A step is split at single blanks into moment, cost and level, so none of the three may
        // contain a blank.
        const QStringList parts = step.split(u' ');
        fixture.clock.SetNow(QDateTime::fromString(parts[0], Qt::ISODate));
        QCOMPARE(fixture.watch->Update(u"NET"_s, parts[1].toLongLong(), 0, 0),
                 LevelNamed(parts[2]));
    }
    QCOMPARE(fixture.notifier.notes, notes);
}

// A share of a cap near the largest count is compared without overflow.
void TestBudgetWarnings::reachedIsExactForLargeCounts() {
    // Multiplying this count by 100 would overflow a qint64, and a double cannot tell it from the
    // count one below. It is even, so half of it is exactly 50 %, and one less than half must
    // reach nothing.
    const qint64 huge = std::numeric_limits<qint64>::max() - 7;
    QCOMPARE(PercentReached(huge, huge, {50, 100}), 100);
    QCOMPARE(PercentReached(huge - 1, huge, {50, 100}), 50);
    QCOMPARE(PercentReached(huge / 2 - 1, huge, {50, 100}), 0);
    // 3 of 3 is 100 %, but just 999 was chosen, so the answer is 0 for none reached. 30 of 3 is
    // 1000 % and reaches it.
    QCOMPARE(PercentReached(3, 3, {999}), 0);
    QCOMPARE(PercentReached(30, 3, {999}), 999);
}

QTEST_GUILESS_MAIN(TestBudgetWarnings)
#include "test_budget_warnings.moc"

/*
 * Checks monthly caps on bytes moved: how they are read from and written to the settings, and how
 * they set the level and the notes alongside money. The bytes of past sessions come from a fake
 * volume source, the money from the log, and the running session's bytes are the last argument of
 * Update. VolumeFixture leaves the BudgetWatch to the tests, which build it after setting the
 * limits and may give it no volume source at all.
 */
#include "FakeVolumeUse.h"
#include "ManualClock.h"
#include "RecordLines.h"
#include "RecordingNotifier.h"
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "timing/BudgetText.h"
#include "timing/BudgetWatch.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The 64-bit one matters: 5 * GiB does not fit in 32 bits, and the quint64 columns of the tables
// need values of exactly that type.
constexpr quint64 MiB = quint64{1} << 20;
constexpr quint64 GiB = quint64{1} << 30;

// December 24th 2026; NET's billing month from the 15th. NET moved 1.0 GiB on December 10th and
// 0.5 GiB on the 20th, OTHER 0.25 GiB on the 21st; November's 5 GiB lie in no budget's month.
// The log holds 7.00 of NET on the 20th.
struct VolumeFixture {
    TempHome home;
    DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    Settings settings{locations};
    RecordList services{RecordList::Order::Sorted};
    RecordList log;
    ManualClock clock{QDateTime(QDate(2026, 12, 24), QTime(10, 15))};
    RecordingNotifier notifier;
    FakeVolumeUse volumes;

    // December adds up to 1 + 0.5 + 0.25 = 1.75 GiB. The session on the 20th is stored under net
    // in small letters and must still count for NET.
    VolumeFixture() {
        services.Add(ServiceLine({{ServiceField::MonthStart, u"15"_s}}));
        log.Add(QStringList{u"12/20/26"_s, u"10:00"_s, u"Net"_s, u"01:00:00"_s, u"07.00"_s,
                            u"00.00"_s, u"07.00"_s, QString(), u"NET"_s}
                    .join(u'\t'));
        volumes.sessions = {{Moment{QDate(2026, 11, 30), QTime(9, 0)}, u"NET"_s, 5 * GiB},
                            {Moment{QDate(2026, 12, 10), QTime(9, 0)}, u"NET"_s, GiB},
                            {Moment{QDate(2026, 12, 20), QTime(10, 0)}, u"net"_s, GiB / 2},
                            {Moment{QDate(2026, 12, 21), QTime(9, 0)}, u"OTHER"_s, GiB / 4}};
    }
};

} // namespace

class TestBudgetVolume : public QObject {
    Q_OBJECT

private slots:
    void volumeKeys_data();
    void volumeKeys();
    void capsWarn_data();
    void capsWarn();
    void keepsTheMonthsVolume();
};

void TestBudgetVolume::volumeKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("bytes") << u"2147483648"_s << 2 * GiB << u"2147483648"_s << u"2.0 GiB"_s;
    QTest::newRow("blanks") << u" 524288000 "_s << 500 * MiB << u"524288000"_s << u"500.0 MiB"_s;
    // One byte short of 2 GiB is shown as the plain count, since rounding it to 2.0 GiB would hide
    // the difference.
    QTest::newRow("not a round unit")
        << u"2147483647"_s << 2 * GiB - 1 << u"2147483647"_s << u"2147483647"_s;
    QTest::newRow("units are for typing") << u"2 GiB"_s << quint64{0} << QString() << QString();
    QTest::newRow("negative") << u"-5"_s << quint64{0} << QString() << QString();
    // This is 2 to the power of 63, one more than a qint64 holds, so it counts as no cap.
    QTest::newRow("beyond what the settings read")
        << u"9223372036854775808"_s << quint64{0} << QString() << QString();
    QTest::newRow("zero") << u"0"_s << quint64{0} << QString() << QString();
    QTest::newRow("empty") << QString() << quint64{0} << QString() << QString();
}

void TestBudgetVolume::volumeKeys() {
    QFETCH(QString, text);
    QFETCH(quint64, bytes);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TempHome home;
    // The file is written before the Settings object is made, so the caps are read from text as a
    // user could have typed it, one for all services and one for NET.
    home.Write(u"brevolnt.ini"_s,
               "[Budget]\r\nVolume=" + text.toUtf8() + "\r\nVolume:NET=" + text.toUtf8() + "\r\n");
    const DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    Settings settings(locations);
    QCOMPARE(settings.Budget(QString()).bytes, bytes);
    QCOMPARE(settings.Budget(u"net"_s).bytes, bytes);
    QCOMPARE(BudgetVolumeText(bytes), stored);
    QCOMPARE(BudgetVolumeShown(bytes), shown);
    // A limit lists hundredths, seconds and bytes in that order. For zero bytes the key is still
    // written, with nothing after the equals sign; the line end in the check keeps a longer number
    // from matching.
    settings.SetBudget(u"OTHER"_s, {0, 0, bytes});
    settings.Flush();
    QVERIFY(home.Read(u"brevolnt.ini"_s)
                .contains(QByteArray("Volume:OTHER=" + stored.toUtf8() + "\r\n")));
}

void TestBudgetVolume::capsWarn_data() {
    QTest::addColumn<QString>("budgetId");
    QTest::addColumn<BudgetLimit>("limit");
    QTest::addColumn<bool>("volumesKnown");
    QTest::addColumn<quint64>("runningBytes");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("notes");
    const int within = int(BudgetLevel::Within);
    const int near = int(BudgetLevel::Near);
    const int over = int(BudgetLevel::Over);
    // December so far: 1.75 GiB of every id.
    QTest::newRow("all, under 80 %")
        << QString() << BudgetLimit{0, 0, 3 * GiB} << true << quint64{0} << within << QStringList();
    // 1792 MiB of past sessions and 100 running make 1892 of 2048 MiB, about 92 %, which the note
    // shows as 1.8 GiB.
    QTest::newRow("all, 80 % with the running session")
        << QString() << BudgetLimit{0, 0, 2 * GiB} << true << 100 * MiB << near
        << QStringList{u"80 % of the monthly budget spent | All services: 1.8 GiB of 2.0 GiB "
                       "this month."_s};
    // 1.75 + 0.25 GiB meets the cap exactly. Both thresholds are passed in one step, yet a single
    // note comes, for the higher one.
    QTest::newRow("all, spent")
        << QString() << BudgetLimit{0, 0, 2 * GiB} << true << GiB / 4 << over
        << QStringList{u"Monthly budget spent | All services: 2.0 GiB of 2.0 GiB this month."_s};
    // NET's billing month from the 15th: 0.5 GiB, and 7.00.
    QTest::newRow("id, billing month")
        << u"NET"_s << BudgetLimit{0, 0, 600 * MiB} << true << 0 * MiB << near
        << QStringList{u"80 % of the monthly budget spent | NET: 512.0 MiB of 600.0 MiB this "
                       "month."_s};
    // Money is at 7.00 of 10.00 and volume at 0.5 of 1 GiB; the higher share, 70 %, is still below
    // 80 %.
    QTest::newRow("id, with money, the higher counts")
        << u"NET"_s << BudgetLimit{1000, 0, GiB} << true << 0 * MiB << within << QStringList();
    // Money is at 35 % and volume at 100 %, so volume sets the level. The note names both measures
    // that have a limit and leaves out time, which has none.
    QTest::newRow("id, volume over, money within")
        << u"NET"_s << BudgetLimit{2000, 0, GiB} << true << GiB / 2 << over
        << QStringList{u"Monthly budget spent | NET: 07.00 of 20.00 and 1.0 GiB of 1.0 GiB this "
                       "month."_s};
    QTest::newRow("volumes unknown: the cap is not watched")
        << QString() << BudgetLimit{0, 0, MiB} << false << GiB << within << QStringList();
    QTest::newRow("volumes unknown: money still is")
        << u"NET"_s << BudgetLimit{700, 0, MiB} << false << GiB << over
        << QStringList{u"Monthly budget spent | NET: 07.00 of 07.00 this month."_s};
}

void TestBudgetVolume::capsWarn() {
    QFETCH(QString, budgetId);
    QFETCH(BudgetLimit, limit);
    QFETCH(bool, volumesKnown);
    QFETCH(quint64, runningBytes);
    QFETCH(int, level);
    QFETCH(QStringList, notes);
    VolumeFixture fixture;
    fixture.settings.SetBudget(budgetId, limit);
    BudgetWatch watch(fixture.log, fixture.services, fixture.settings, fixture.clock,
                      fixture.notifier, volumesKnown ? &fixture.volumes : nullptr);
    // Repeating the same amounts must neither change the level nor add a note, so the list
    // compared below holds at most one.
    for (int tick = 0; tick < 3; ++tick) {
        QCOMPARE(int(watch.Update(u"NET"_s, 0, 0, runningBytes)), level);
    }
    QCOMPARE(fixture.notifier.notes, notes);
}

// A tick asks for no sum while neither the volumes nor the month have changed; the chosen
// warnings count for the caps as for money, each once in the month.
void TestBudgetVolume::keepsTheMonthsVolume() {
    VolumeFixture fixture;
    fixture.settings.SetBudget(QString(), {0, 0, 4 * GiB});
    // These replace the usual 80 and 100. The ten ticks below reach at most 1801 of 4096 MiB,
    // about 44 %, and so stay under both.
    fixture.settings.SetBudgetWarnings({50, 90});
    BudgetWatch watch(fixture.log, fixture.services, fixture.settings, fixture.clock,
                      fixture.notifier, &fixture.volumes);
    for (int tick = 0; tick < 10; ++tick) {
        QCOMPARE(watch.Update(u"NET"_s, 0, 0, quint64(tick) * MiB), BudgetLevel::Within);
    }
    QCOMPARE(fixture.volumes.asked, 1);
    // The new session brings the month to 2.0 of 4.0 GiB, exactly 50 %, and makes the watch ask
    // for a second sum. The extra running GiB then gives 75 %: no further threshold, no note and
    // no new sum.
    fixture.volumes.Add({Moment{QDate(2026, 12, 23), QTime(9, 0)}, u"NET"_s, GiB / 4});
    QCOMPARE(watch.Update(u"NET"_s, 0, 0, 0), BudgetLevel::Near);
    QCOMPARE(watch.Update(u"NET"_s, 0, 0, GiB), BudgetLevel::Near);
    QCOMPARE(fixture.volumes.asked, 2);
    QCOMPARE(fixture.notifier.notes,
             QStringList{u"50 % of the monthly budget spent | All services: 2.0 GiB of 4.0 GiB "
                         "this month."_s});
    // January begins afresh, with a sum of its own.
    fixture.clock.SetNow(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    // No past session lies in January, so 3800 of 4096 MiB is the running session alone: about 93
    // %, past 90 but not yet Over.
    QCOMPARE(watch.Update(u"NET"_s, 0, 0, 3800 * MiB), BudgetLevel::Near);
    QCOMPARE(fixture.volumes.asked, 3);
    QCOMPARE(fixture.notifier.notes.last(),
             u"90 % of the monthly budget spent | All services: 3.7 GiB of 4.0 GiB this month."_s);
}

QTEST_GUILESS_MAIN(TestBudgetVolume)
#include "test_budget_volume.moc"

/*
 * Drives a session through scripted carrier states, clock ticks and interface byte counts, then
 * checks the received and sent bytes kept for each log row. A test sets the counts first and ticks
 * afterwards, because a tick sees the counts as they stand at that moment. The session starts on a
 * tick with the carrier present and its row is checked after a tick with the carrier gone. The
 * later tests cover counters swapped in mid-session, split records, sessions passing while a
 * prompt is open, and recovery from a journal.
 */
#include "RecordLines.h"
#include "SessionHarness.h"
#include "records/RecordFields.h"
#include "tariff/DateFormat.h"
#include "timing/SessionRecovery.h"

#include <QFile>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString NetRecord = ServiceLine({});
// MoreData makes the end of a session open the extra data prompt, which the test with the open box
// relies on.
const QString AskingRecord = ServiceLine({{ServiceField::MoreData, u"1"_s}});
// "Abc Day" until 17:59 and "Abc Evening" from 18:00.
const QString AbcDay = ServiceLine({{ServiceField::ServiceName, u"Abc Day"_s},
                                    {ServiceField::Id, u"ABC"_s},
                                    {ServiceField::StartTime, u"08:00"_s},
                                    {ServiceField::Stoptime, u"17:59"_s}});
const QString AbcEvening = ServiceLine({{ServiceField::ServiceName, u"Abc Evening"_s},
                                        {ServiceField::Id, u"ABC"_s},
                                        {ServiceField::StartTime, u"18:00"_s},
                                        {ServiceField::Stoptime, u"23:59"_s}});

// The session with its interface's counters counted, on the morning of the 24th.
struct Counted : SessionHarness {
    // The last flag switches byte counting on; a harness built without it keeps no volume at all.
    explicit Counted(const QStringList& services,
                     const QDateTime& now = QDateTime(QDate(2026, 12, 24), QTime(10, 15)))
        : SessionHarness(services, now, true, true) {}

    // Takes "received/sent/index" and needs all three parts, as they are read without a length
    // check. "-" empties the optional, which stands for no interface and differs from an interface
    // whose counts are zero.
    void Counters(const QString& text) {
        if (text == u"-") {
            counters.counts.reset();
            return;
        }
        const QStringList part = text.split(u'/');
        counters.counts = ByteCount{part[0].toULongLong(), part[1].toULongLong(), part[2].toInt()};
    }
    // Gives "-" for a row without a volume, so that a missing volume can be told from a counted
    // "0/0".
    QString VolumeOf(int row) const {
        const std::optional<SessionVolume> volume = log.VolumeOf(row);
        return volume ? QString::number(volume->received) + u'/' + QString::number(volume->sent)
                      : u"-"_s;
    }
};

} // namespace

class TestSessionVolume : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so all harnesses run under the same
    // default DateFormat.
    void initTestCase() { DateFormat::SetCurrent(DateFormat{}); }

    // The counters as "received/sent/interface index" ("-": no interface) when the carrier comes
    // and at each tick after it, until the carrier goes at the tick after the last.
    void sessionCountsWhatTheCountersMoved_data() {
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<QString>("volume");
        QTest::newRow("steady") << QStringList{u"1000/500/3"_s, u"3000/700/3"_s, u"6000/900/3"_s}
                                << u"5000/400"_s;
        // An interface that appears during the session counts from zero, so its first 200/100
        // belong to the session too.
        QTest::newRow("the interface made after the carrier came")
            << QStringList{u"-"_s, u"-"_s, u"200/100/4"_s, u"700/300/4"_s} << u"700/300"_s;
        // A count lower than the last one means a restart from zero: 3000 + 100 + 500 received,
        // 300 + 50 + 40 sent.
        QTest::newRow("counters reset")
            << QStringList{u"1000/500/3"_s, u"4000/800/3"_s, u"100/50/3"_s, u"600/90/3"_s}
            << u"3600/390"_s;
        QTest::newRow("taken down and made again")
            << QStringList{u"1000/500/3"_s, u"2000/600/3"_s, u"-"_s, u"300/30/5"_s, u"400/40/5"_s}
            << u"1400/140"_s;
        // Only the index tells that this is a new interface. Its 9000/9000 count whole on top of
        // the 1000/100 before; a plain difference would give 8000/8500.
        QTest::newRow("made again with larger counts")
            << QStringList{u"1000/500/3"_s, u"2000/600/3"_s, u"9000/9000/6"_s} << u"10000/9100"_s;
        QTest::newRow("no interface all along") << QStringList{u"-"_s, u"-"_s, u"-"_s} << u"0/0"_s;
    }
    void sessionCountsWhatTheCountersMoved() {
        QFETCH(QStringList, counters);
        QFETCH(QString, volume);
        Counted c({NetRecord});
        c.carrier.present = true;
        for (const QString& counts : counters) {
            c.Counters(counts);
            if (c.session.Running()) {
                c.TickFor(500);
            } else {
                // The first tick runs without moving the clock, so the session starts at exactly
                // 10:15, the time expected in the saved line.
                c.session.Tick();
            }
        }
        c.carrier.present = false;
        c.TickFor(500);
        QCOMPARE(c.logLines.Count(), 1);
        QCOMPARE(c.VolumeOf(0), volume);
        const QStringList saved =
            QString::fromUtf8(c.home.Read(u"brevolnt.bvv"_s)).split(u"\r\n"_s);
        // The volume file holds tab-separated lines, with the two counts as separate columns after
        // date, time and NET.
        QCOMPARE(saved.first(), u"12/24/26\t10:15\tNET\t"_s + QString(volume).replace(u'/', u'\t'));
    }

    void withoutCountersNoVolumeIsKept() {
        SessionHarness h({NetRecord}, QDateTime(QDate(2026, 12, 24), QTime(10, 15)), true);
        h.carrier.present = true;
        h.session.Tick();
        h.TickFor(5000);
        h.carrier.present = false;
        h.TickFor(500);
        QCOMPARE(h.logLines.Count(), 1);
        QVERIFY(!h.log.VolumeOf(0));
        QVERIFY(!QFile::exists(h.home.Path(u"brevolnt.bvv"_s)));
    }

    // The first session stays with the counters it began with: 900 - 100 = 800. The 1000 bytes the
    // other counters move meanwhile count nowhere, and the second session starts from their 6000,
    // giving 100.
    void countersChosenDuringASessionCountFromTheNext() {
        Counted c({NetRecord});
        c.Counters(u"100/10/3"_s);
        c.carrier.present = true;
        c.session.Tick();
        c.TickFor(2000);
        FakeByteCounters other;
        other.counts = ByteCount{5000, 500, 7};
        c.session.ChooseByteCounters(std::make_unique<ForwardedByteCounters>(other));
        c.Counters(u"900/90/3"_s);
        other.counts = ByteCount{6000, 600, 7};
        c.TickFor(2000);
        c.carrier.present = false;
        c.TickFor(500);
        c.TickFor(60000);
        c.carrier.present = true;
        c.TickFor(500);
        other.counts = ByteCount{6100, 610, 7};
        c.TickFor(2000);
        c.carrier.present = false;
        c.TickFor(500);
        QCOMPARE(c.logLines.Count(), 2);
        QCOMPARE(c.VolumeOf(0), u"800/80"_s);
        QCOMPARE(c.VolumeOf(1), u"100/10"_s);
    }

    void splitPartsShareTheBytesAtTheSplit() {
        Counted c({AbcDay, AbcEvening}, QDateTime(QDate(2026, 12, 24), QTime(17, 59, 50)));
        c.Counters(u"0/0/3"_s);
        c.carrier.present = true;
        c.session.Tick();
        // Each tick adds 100/10, set before the clock moves. Tick 20 therefore reads 2000/200 at
        // 18:00, and the 20 ticks left bring the second part the same amount.
        for (int tick = 1; tick <= 40; ++tick) {
            c.Counters(QStringLiteral("%1/%2/3").arg(tick * 100).arg(tick * 10));
            c.TickFor(500);
        }
        c.carrier.present = false;
        c.TickFor(500);
        QCOMPARE(c.logLines.Count(), 2);
        QCOMPARE(c.Field(0, LogField::Data), u"Split Record"_s);
        // The split at 18:00 is the 20th tick.
        QCOMPARE(c.VolumeOf(0), u"2000/200"_s);
        QCOMPARE(c.VolumeOf(1), u"2000/200"_s);
    }

    // The second part of a split goes on with the session's counters: others chosen meanwhile
    // wait for the next session. Here the split is that of a tariff taken out of the service
    // definitions, whose place another of the id's takes.
    void splitKeepsTheCountersOfItsSession() {
        Counted c({NetRecord});
        c.Counters(u"1000/100/3"_s);
        c.carrier.present = true;
        c.session.Tick();
        c.Counters(u"3000/300/3"_s);
        c.TickFor(5000);
        FakeByteCounters other;
        // These counts never move, so a second part that had switched to them could not reach
        // 1000/100.
        other.counts = ByteCount{7, 7, 9};
        c.session.ChooseByteCounters(std::make_unique<ForwardedByteCounters>(other));
        c.serviceDefs.Delete(0);
        c.serviceDefs.Add(ServiceLine({{ServiceField::ServiceName, u"Net Two"_s}}));
        c.TickFor(500);
        c.Counters(u"4000/400/3"_s);
        c.TickFor(5000);
        c.carrier.present = false;
        c.TickFor(500);
        QCOMPARE(c.logLines.Count(), 2);
        QCOMPARE(c.Field(0, LogField::Data), u"Split Record"_s);
        QCOMPARE(c.VolumeOf(0), u"2000/200"_s);
        QCOMPARE(c.VolumeOf(1), u"1000/100"_s);
    }

    void sessionsSeenUnderABoxCountFromComingToGoing() {
        Counted c({AskingRecord});
        c.extraData.text = u"typed"_s;
        c.Counters(u"0/0/3"_s);
        c.carrier.present = true;
        c.session.Tick();
        c.Counters(u"500/50/3"_s);
        c.TickFor(5000);
        // Runs while the first session's prompt is open. The 200/20 that arrive before the carrier
        // returns belong to no session; the second counts from 700/70 to 1700/170, and the jump to
        // 9000/900 comes after its end.
        c.extraData.whileOpen = [&c] {
            c.Counters(u"700/70/3"_s);
            c.TickFor(5000);
            c.carrier.present = true;
            c.TickFor(500);
            c.Counters(u"1700/170/3"_s);
            c.TickFor(3000);
            c.carrier.present = false;
            c.TickFor(500);
            c.Counters(u"9000/900/3"_s);
            c.TickFor(1000);
        };
        c.carrier.present = false;
        c.TickFor(500);
        // Cleared so that the prompt of the second session does not play the same script again.
        c.extraData.whileOpen = nullptr;
        c.TickFor(2000);
        c.carrier.present = false;
        c.TickFor(1000);
        QCOMPARE(c.logLines.Count(), 2);
        QCOMPARE(c.VolumeOf(0), u"500/50"_s);
        QCOMPARE(c.VolumeOf(1), u"1000/100"_s);
    }

    void journalKeepsTheBytesForTheRecovery() {
        TempHome home;
        SessionJournal journal(home.Path(u"brevolnt.session"_s));
        {
            Counted c({NetRecord});
            c.Counters(u"100/10/3"_s);
            c.carrier.present = true;
            c.session.Tick();
            c.Counters(u"60100/6010/3"_s);
            // Long enough for the journal to have been written with the new counts while the
            // session still runs.
            c.TickFor(31000);
            const std::vector<JournalEntry> entries = c.journal.Read();
            QCOMPARE(entries.size(), std::size_t{1});
            QCOMPARE(entries.front().volume, (SessionVolume{60000, 6000}));
            // Copied while the carrier is still present, so the journal looks as an interrupted
            // session leaves it. The copy lies in the outer home, which outlives this harness.
            QVERIFY(QFile::copy(c.journal.Path(), journal.Path()));
        }
        Counted after({NetRecord});
        // The volume file is expected beside the log file under the same base name, so this also
        // decides where brevolnt.bvv appears.
        after.log.SetLogFileName(home.Path(u"brevolnt.bvl"_s));
        const QString notice =
            RecoverInterruptedSession(journal, after.log, after.tariff, after.prompts);
        QVERIFY(!notice.isEmpty());
        QCOMPARE(after.logLines.Count(), 1);
        QCOMPARE(after.VolumeOf(0), u"60000/6000"_s);
        QVERIFY(QFile::exists(home.Path(u"brevolnt.bvv"_s)));
    }
};

// Runs the tests with a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSessionVolume)
#include "test_sessionvolume.moc"

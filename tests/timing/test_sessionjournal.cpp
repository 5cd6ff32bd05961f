/*
 * Checks that a timed session survives a crash: it is kept in a journal file while it runs, leaves
 * the journal once it is logged, and is otherwise turned into a log record by the next start. The
 * first group of tests runs a session on a harness with a manual clock and a fake carrier, and
 * reads the journal between ticks. The second group puts a journal into a data folder and runs a
 * whole start-up over it. Some tests join the two, with the files that the harness left serving as
 * input to the start-up. Durations are exact, because time moves only through the manual clock.
 */
#include "RecordLines.h"
#include "SessionHarness.h"
#include "TooLargeForMemory.h"
#include "platform/DataLocations.h"
#include "platform/FileStamp.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"
#include "timing/ProgramCore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>
#include <vector>

namespace {

// 0.60 a minute: one hundredth a second, so that a cost tells the duration it was made for.
const QString NetRecord = ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.6000")}});
// The MoreData field makes the end of a session ask for additional data, which opens the box that
// several tests hook into.
const QString AskingRecord = ServiceLine({{ServiceField::MoreData, QStringLiteral("1")}});
const QString JournalName = QStringLiteral("brevolnt.session");
const QString RecoveredText = QStringLiteral("Recovered Record");

// The session with its journal, on the morning of the 24th.
struct Timing : SessionHarness {
    // The fixed start makes each expected time computable: 10:15:00 plus the ticks that a test
    // lets pass.
    explicit Timing(const QString& service)
        : SessionHarness({service}, QDateTime(QDate(2026, 12, 24), QTime(10, 15)), true) {}
    // Asks the file system and not the journal object, so that a journal that is empty or
    // unreadable still counts as present.
    bool JournalExists() const { return QFile::exists(journal.Path()); }
    // The entry of the one session that the journal holds; none when it holds another number.
    std::optional<JournalEntry> SoleEntry() const {
        const std::vector<JournalEntry> entries = journal.Read();
        return entries.size() == 1 ? std::optional<JournalEntry>(entries.front()) : std::nullopt;
    }
};

// The whole core over a data folder, started as the first copy starts: the log loaded, then
// the journal's session recovered.
struct StartUp {
    // As the members below are initialised in declaration order, the core is complete here and its
    // view can be attached.
    explicit StartUp(const TempHome& home)
        : locations(DataLocations::InFolder(home.Path(QString()))) {
        core.ShowOn(view, extraData);
    }

    // The order matters. FormCreate takes the log's name from the settings, the load brings in the
    // records already there, and recovery then looks for the session among them and inserts it at
    // its place. Recovering before the load would work on an empty log.
    void Run() {
        core.FormCreate({});
        // A log that does not exist yet is a normal first start, so the load is skipped and
        // recovery begins with an empty list.
        if (QFile::exists(core.Parts().log.LogFileName())) {
            core.Parts().log.LoadLog();
        }
        notice = core.RecoverSession();
    }

    DataLocations locations;
    ManualClock clock;
    RecordingPrompts prompts;
    FakeTimerView view;
    FakeAdditionalData extraData;
    FakePrograms programs;
    ProgramCore core{locations, CoreSeams{clock, prompts, programs}};
    QString notice; // what the start tells of the recovered session
};

// Makes an entry of a session started by the carrier at 21:40 on the 23rd and last seen after the
// given time. For 90500 that is 21:41:30.5. The count of earlier records is not given and keeps
// its default.
JournalEntry EntryOf(qint64 elapsedMs) {
    const QDateTime started(QDate(2026, 12, 23), QTime(21, 40));
    return JournalEntry{QStringLiteral("12/23/26"),
                        QStringLiteral("21:40"),
                        started,
                        started.addMSecs(elapsedMs),
                        true,
                        elapsedMs,
                        NetRecord};
}

// A data folder with the NET tariff, the given log and a journal.
void WriteHome(const TempHome& home, const QStringList& log, const JournalEntry& entry) {
    // The definitions are written as well, because the start-up over this folder loads them. An
    // empty log list leaves the folder without a log file, which differs from a log with no lines.
    home.Write(QStringLiteral("brevolnt.sdf"), (NetRecord + QStringLiteral("\r\n")).toUtf8());
    if (!log.isEmpty()) {
        home.Write(QStringLiteral("brevolnt.bvl"),
                   (log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    // The journal is written by the class under test, so these files follow its format. Tests of
    // broken content overwrite the file afterwards.
    SessionJournal(home.Path(JournalName)).Write({entry});
}

// Reads the file anew, apart from the core's list in memory, so that a record that was added but
// never saved shows up as a difference. A missing file gives an empty list.
QStringList LogOnDisk(const TempHome& home) {
    RecordList lines;
    if (QFile::exists(home.Path(QStringLiteral("brevolnt.bvl")))) {
        lines.LoadLines(home.Path(QStringLiteral("brevolnt.bvl")));
    }
    return LinesOf(lines);
}

// Each logged record as its start time, its duration and its data.
QStringList RecordsOf(const RecordList& log) {
    QStringList records;
    // The three fields are joined with blanks, so a record without data ends in one: "10:16
    // 00:00:03 ". The expected texts keep that trailing blank.
    for (const LineView line : log.Lines()) {
        records.append(QStringList{TabFieldView(line, LogField::Time).toString(),
                                   TabFieldView(line, LogField::Duration).toString(),
                                   TabFieldView(line, LogField::Data).toString()}
                           .join(u' '));
    }
    return records;
}

// Start times are enough to tell which sessions the journal holds and in what order, as the tests
// using this start their sessions in different minutes.
QStringList StartTimesIn(const SessionJournal& journal) {
    QStringList times;
    for (const JournalEntry& entry : journal.Read()) {
        times.append(entry.startTimeText);
    }
    return times;
}

} // namespace

// The ways in which a session can end. Q_DECLARE_METATYPE has to stand in the global namespace,
// and it lets a data column and QFETCH carry the enum.
enum class Close { StopButton, CarrierLost, ExitConfirmed, Unattended };
Q_DECLARE_METATYPE(Close)
// The carrier sessions while the additional data box of an earlier session is open, and what
// ends the wait.
enum class UnderTheBox { OneSession, TwoSessions, OneStillRunning };
enum class WaitEnds { Answer, Signal };
Q_DECLARE_METATYPE(UnderTheBox)
Q_DECLARE_METATYPE(WaitEnds)

class TestSessionJournal : public QObject {
    Q_OBJECT

private slots:
    // The journal and the log store dates as text, so the format is fixed before the first test
    // writes or parses one.
    void initTestCase() { DateFormat::SetCurrent(DateFormat{}); }

    void journalFollowsTheRunningSession();
    void journalIsRemovedAtEveryClose_data();
    void journalIsRemovedAtEveryClose();
    void splitStartsANewJournal();
    void journalThatCannotBeWrittenIsToldOnce();
    void sessionsSeenWhileABoxIsOpenAreLoggedOnce_data();
    void sessionsSeenWhileABoxIsOpenAreLoggedOnce();
    void failedSaveStaysInTheJournalOfTheNextSession_data();
    void failedSaveStaysInTheJournalOfTheNextSession();

    void interruptedSessionIsRecovered_data();
    void interruptedSessionIsRecovered();
    void recoveredRecordTakesItsPlaceInTheLog();
    void recoveryIsNotRepeated();
    void sessionAlreadyInTheLogIsNotRecovered_data();
    void sessionAlreadyInTheLogIsNotRecovered();
    void recoveredRecordIncludesTheNegotiationDelay_data();
    void recoveredRecordIncludesTheNegotiationDelay();
    void journalWithoutEarlierRecordsIsRead();
    void unusableJournalIsSetAsideAndTold_data();
    void unusableJournalIsSetAsideAndTold();
    void failedSaveKeepsTheJournal();
    void sessionAfterAFailedLoadLeavesTheLogAlone();
    void laterCopyLeavesTheJournalAlone();
    void plantedLinkIsReplacedNotFollowed();
};

void TestSessionJournal::journalFollowsTheRunningSession() {
    Timing t(NetRecord);
    const QDateTime started = t.clock.Now();
    t.carrier.present = true;
    t.session.Tick();
    QVERIFY(t.session.Running());
    std::optional<JournalEntry> entry = t.SoleEntry();
    QVERIFY(entry);
    // The first entry is written by the very tick that starts the session, so the start and the
    // moment last seen are equal and the elapsed time is 0.
    QCOMPARE(*entry, (JournalEntry{QStringLiteral("12/24/26"), QStringLiteral("10:15"), started,
                                   started, true, 0, NetRecord}));

    // Five minutes of ticks: the journal is rewritten when the session becomes long enough to
    // be logged and then at least every half minute, not at every tick.
    int writes = 1;
    qint64 timed = 0;
    // The eleven writes are the one at the start, one at 1500 ms, the first tick beyond the
    // one-second threshold, and nine more at 31500, 61500 and so on up to 271500. The next would
    // fall at 301500, after the loop has ended.
    while (timed < 300000) {
        t.TickFor(500);
        timed += 500;
        const std::optional<JournalEntry> now = t.SoleEntry();
        QVERIFY(now);
        // A changed elapsed time is the sign of a rewrite. It must then equal the time ticked so
        // far, so the entry is current at the moment of writing.
        if (now->elapsedMs != entry->elapsedMs) {
            ++writes;
            QCOMPARE(now->elapsedMs, timed);
            QCOMPARE(now->lastSeen, t.clock.Now());
        }
        entry = now;
        // This bounds what a crash can cost: at no tick is the journal more than half a minute
        // behind.
        QVERIFY2(timed - entry->elapsedMs <= 30000, qPrintable(QString::number(timed)));
        if (timed > 1000) {
            QVERIFY(entry->elapsedMs > 1000);
        }
    }
    QCOMPARE(writes, 11);
    // Rewrites move the moment last seen but not the start, by which recovery knows the session
    // again.
    QCOMPARE(entry->started, started);

    t.carrier.present = false;
    t.TickFor(500);
    QVERIFY(!t.session.Running());
    QVERIFY(!t.JournalExists());
    QCOMPARE(t.logLines.Count(), 1);
}

void TestSessionJournal::journalIsRemovedAtEveryClose_data() {
    QTest::addColumn<Close>("close");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("asks");
    QTest::addColumn<int>("logged");
    QTest::newRow("stop") << Close::StopButton << qint64(3000) << 1 << 1;
    QTest::newRow("carrier lost") << Close::CarrierLost << qint64(3000) << 1 << 1;
    QTest::newRow("exit confirmed") << Close::ExitConfirmed << qint64(3000) << 1 << 1;
    // The box is opened even for a session that is then found too short for the log, so one
    // question goes with no record.
    QTest::newRow("too short to log") << Close::StopButton << qint64(1000) << 1 << 0;
    QTest::newRow("ended from outside, no question") << Close::Unattended << qint64(3000) << 0 << 1;
}

void TestSessionJournal::journalIsRemovedAtEveryClose() {
    QFETCH(Close, close);
    QFETCH(qint64, length);
    QFETCH(int, asks);
    QFETCH(int, logged);
    Timing t(AskingRecord);
    t.extraData.text = QStringLiteral("typed");
    t.carrier.present = true;
    t.session.Tick();
    // The last half second is left for the carrier's loss, which needs a tick to be noticed. The
    // other ways of closing act at once, so their sessions last 2500 ms, or 500 ms in the short
    // row.
    t.TickFor(length - 500);
    QVERIFY(t.JournalExists());
    switch (close) {
    case Close::StopButton:
        t.session.CloseSession();
        break;
    case Close::CarrierLost:
        t.carrier.present = false;
        t.TickFor(500);
        break;
    case Close::ExitConfirmed:
        QVERIFY(t.session.ConfirmCloseWhileRunning());
        break;
    case Close::Unattended:
        // Nobody can answer when the program is ended from outside, so the session is logged with
        // empty data although its tariff asks for some.
        t.session.CloseSessionUnattended();
        break;
    }
    QVERIFY(!t.session.Running());
    QVERIFY(!t.JournalExists());
    QCOMPARE(t.extraData.asks, asks);
    QCOMPARE(t.logLines.Count(), logged);
    if (logged == 1) {
        // The text must reach the record if the box was opened and be absent if it was not.
        QCOMPARE(TabField(t.logLines.Get(0), LogField::Data),
                 asks == 1 ? t.extraData.text : QString());
    }
}

void TestSessionJournal::splitStartsANewJournal() {
    // The first tariff ends at 17:59 and the second begins at 18:00, so a session that runs over
    // that minute has to be split into two records.
    const QString day = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Net Day")},
                                     {ServiceField::Stoptime, QStringLiteral("17:59")}});
    const QString evening = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Net Evening")},
                                         {ServiceField::StartTime, QStringLiteral("18:00")}});
    Timing t(day);
    t.serviceDefs.Add(evening);
    t.clock.SetNow(QDateTime(QDate(2026, 12, 24), QTime(17, 59, 50)));
    t.session.StartSession();
    QCOMPARE(t.SoleEntry()->tariff, day);
    // Ten seconds from 17:59:50 lead to 18:00:00 exactly, where the first part is logged and the
    // second begins.
    t.TickFor(10000);
    QCOMPARE(t.logLines.Count(), 1);
    // SoleEntry gives nothing unless the journal holds exactly one session, so this also proves
    // that the logged first part has left it. Otherwise a crash in the evening would log the day's
    // part again.
    const std::optional<JournalEntry> entry = t.SoleEntry();
    QVERIFY(entry);
    QCOMPARE(entry->tariff, evening);
    QCOMPARE(entry->startTimeText, QStringLiteral("18:00"));
    // The session was started by hand, and its second part must still say so, because recovery
    // adds the negotiation delay only to sessions of the carrier.
    QVERIFY(!entry->byCarrier);
}

void TestSessionJournal::journalThatCannotBeWrittenIsToldOnce() {
    Timing t(NetRecord);
    // A folder in the journal's place makes each attempt to write it fail.
    QVERIFY(QDir(t.home.Path(QString())).mkdir(JournalName));
    for (int session = 0; session < 2; ++session) {
        t.session.StartSession();
        // In 35 seconds a session writes its journal at the start, after 1.5 seconds and after
        // 31.5. The one warning expected below therefore covers several failures in each of two
        // sessions.
        t.TickFor(35000);
        QVERIFY(t.session.Running());
        t.session.CloseSession();
    }
    QCOMPARE(t.prompts.warnings,
             QStringList{QStringLiteral("Cannot create file ") + t.journal.Path()});
    // A failing journal must not stop the timing or the logging itself.
    QCOMPARE(t.logLines.Count(), 2);
}

void TestSessionJournal::sessionsSeenWhileABoxIsOpenAreLoggedOnce_data() {
    QTest::addColumn<UnderTheBox>("under");
    QTest::addColumn<WaitEnds>("ends");
    QTest::addColumn<QStringList>("records");
    // Lost at 10:15:05.5, the first session lasts 5500 ms and is logged as 00:00:05, since part
    // seconds are dropped.
    const QString first = QStringLiteral("10:15 00:00:05 typed");
    QTest::newRow("one session, answered")
        << UnderTheBox::OneSession << WaitEnds::Answer
        << QStringList{first, QStringLiteral("10:16 00:00:03 typed")};
    QTest::newRow("two sessions, answered")
        << UnderTheBox::TwoSessions << WaitEnds::Answer
        << QStringList{first, QStringLiteral("10:16 00:00:03 typed"),
                       QStringLiteral("10:17 00:00:07 typed")};
    QTest::newRow("one, then one still running, answered")
        << UnderTheBox::OneStillRunning << WaitEnds::Answer
        << QStringList{first, QStringLiteral("10:16 00:00:03 typed"),
                       QStringLiteral("10:17 00:00:42 typed")};
    // The program is ended from outside: nobody answers the boxes of the later sessions.
    QTest::newRow("one session, signal") << UnderTheBox::OneSession << WaitEnds::Signal
                                         << QStringList{first, QStringLiteral("10:16 00:00:03 ")};
    QTest::newRow("two sessions, signal")
        << UnderTheBox::TwoSessions << WaitEnds::Signal
        << QStringList{first, QStringLiteral("10:16 00:00:03 "), QStringLiteral("10:17 00:00:07 ")};
    // This session is first seen at 10:17:10. The signal comes at 10:17:50, which makes 40
    // seconds. In the answered row two more seconds pass before the carrier goes and one tick
    // until that is noticed, which makes 42.5 and is logged as 42.
    QTest::newRow("one, then one still running, signal")
        << UnderTheBox::OneStillRunning << WaitEnds::Signal
        << QStringList{first, QStringLiteral("10:16 00:00:03 "), QStringLiteral("10:17 00:00:40 ")};
}

// A session ends at 10:15:05.5 and its box waits; carrier sessions come and go meanwhile. Each
// is in the journal from the tick that saw it come, beside the one whose box is open, and each
// is logged once and in order, whatever ends the wait.
void TestSessionJournal::sessionsSeenWhileABoxIsOpenAreLoggedOnce() {
    QFETCH(UnderTheBox, under);
    QFETCH(WaitEnds, ends);
    QFETCH(QStringList, records);
    Timing t(AskingRecord);
    t.extraData.text = QStringLiteral("typed");
    t.carrier.present = true;
    t.session.Tick();
    t.TickFor(5000);
    // Lets a minute pass and then runs one carrier session. Its start is the tick that sees the
    // carrier, and the loss is seen 500 ms after the given time, so 3000 gives 3.5 seconds and a
    // record of 00:00:03. The journal is checked right after that first tick.
    const auto sessionUnderTheBox = [&t](qint64 up, const QStringList& journaled) {
        t.TickFor(60000);
        t.carrier.present = true;
        t.TickFor(500);
        QCOMPARE(StartTimesIn(t.journal), journaled);
        t.TickFor(up);
        t.carrier.present = false;
        t.TickFor(500);
    };
    // The hook runs inside the open box, hence inside the tick that closed the first session, and
    // its own ticks are nested in that one. A failing QCOMPARE here leaves the lambda alone; the
    // failure is recorded and the test goes on.
    t.extraData.whileOpen = [&] {
        // The closing session is journaled with the length it is logged with.
        QCOMPARE(t.journal.Read().front().elapsedMs, qint64(5500));
        sessionUnderTheBox(3000, {QStringLiteral("10:15"), QStringLiteral("10:16")});
        if (under == UnderTheBox::TwoSessions) {
            sessionUnderTheBox(
                7000, {QStringLiteral("10:15"), QStringLiteral("10:16"), QStringLiteral("10:17")});
        }
        if (under == UnderTheBox::OneStillRunning) {
            t.TickFor(60000);
            t.carrier.present = true;
            t.TickFor(40500);
            // Kept while the box waits, as a session without a box is.
            QVERIFY(t.journal.Read().back().elapsedMs >= 30000);
        }
        if (ends == WaitEnds::Signal) {
            // The later sessions leave the journal at once, while the first has to stay in it: its
            // record still waits for the text, and a crash now would lose it.
            t.session.CloseSessionUnattended();
            QCOMPARE(StartTimesIn(t.journal), QStringList{QStringLiteral("10:15")});
        }
    };
    t.carrier.present = false;
    t.TickFor(500);
    // A session that ends in the ticks below opens a box of its own, and the hook must not play
    // its sessions again there.
    t.extraData.whileOpen = nullptr;
    // After a signal the program is ending, so no more ticks follow. After an answer they go on,
    // which lets the session still running come to its end.
    if (ends == WaitEnds::Answer) {
        t.TickFor(2000);
        t.carrier.present = false;
        t.TickFor(2000);
    }
    QVERIFY(!t.session.Running());
    QCOMPARE(RecordsOf(t.logLines), records);
    // The file must hold the same records in the same order as the memory, although the first
    // session was finished after the later ones had ended.
    QCOMPARE(LogOnDisk(t.home), LinesOf(t.logLines));
    QVERIFY(!t.JournalExists());
}

void TestSessionJournal::failedSaveStaysInTheJournalOfTheNextSession_data() {
    QTest::addColumn<bool>("crash");
    QTest::newRow("the next session is logged") << false;
    QTest::newRow("a crash during the next session") << true;
}

// A session ends on a full disk and stays in memory and in the journal. Space is freed and the
// next session starts: its journal still holds the first, until the log is saved with it.
void TestSessionJournal::failedSaveStaysInTheJournalOfTheNextSession() {
    QFETCH(bool, crash);
    Timing t(NetRecord);
    t.home.Write(QStringLiteral("brevolnt.sdf"), (NetRecord + QStringLiteral("\r\n")).toUtf8());
    // The folder named here does not exist yet, so creating the log fails as it would on a full
    // disk. The settings name the same path for the start-up in the crash row.
    const QString logPath = t.home.Path(QStringLiteral("full/brevolnt.bvl"));
    t.home.Write(QStringLiteral("brevolnt.ini"), "[Log]\r\nName=" + logPath.toUtf8() + "\r\n");
    t.log.SetLogFileName(logPath);
    t.carrier.present = true;
    t.session.Tick();
    t.TickFor(5000);
    t.carrier.present = false;
    t.TickFor(500);
    QCOMPARE(t.prompts.errors, QStringList{QStringLiteral("Cannot create file ") + logPath});
    QCOMPARE(StartTimesIn(t.journal), QStringList{QStringLiteral("10:15")});

    // Creating the folder plays the part of the freed space: from here on the log can be saved.
    QVERIFY(QDir(t.home.Path(QString())).mkdir(QStringLiteral("full")));
    t.TickFor(60000);
    t.carrier.present = true;
    t.TickFor(3500);
    // The new session's journal must be written with the old entry in it. Writing the running
    // session alone would drop the only copy on disk of the first.
    QCOMPARE(StartTimesIn(t.journal),
             (QStringList{QStringLiteral("10:15"), QStringLiteral("10:16")}));
    if (!crash) {
        t.carrier.present = false;
        t.TickFor(500);
        QCOMPARE(RecordsOf(t.logLines), (QStringList{QStringLiteral("10:15 00:00:05 "),
                                                     QStringLiteral("10:16 00:00:03 ")}));
        // The log is read back from disk, because one successful save has to bring in both records
        // before the journal may go.
        RecordList saved;
        saved.LoadLines(logPath);
        QCOMPARE(LinesOf(saved), LinesOf(t.logLines));
        QVERIFY(!t.JournalExists());
        return;
    }
    StartUp s(t.home);
    s.Run();
    // The first session was journaled at its close and keeps its 5 seconds. The second had run for
    // 3, but its journal was last written at 1500 ms, so one second is recovered.
    QCOMPARE(RecordsOf(s.core.Parts().logLines),
             (QStringList{QStringLiteral("10:15 00:00:05 Recovered Record"),
                          QStringLiteral("10:16 00:00:01 Recovered Record")}));
    QVERIFY(!t.JournalExists());
}

void TestSessionJournal::interruptedSessionIsRecovered_data() {
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("duration"); // empty: nothing logged
    QTest::newRow("a minute and a half") << qint64(90500) << QStringLiteral("00:01:30");
    // A session has to last more than 1000 ms to be logged: 1001 gives a record of one second, and
    // exactly 1000 gives none.
    QTest::newRow("just over the threshold") << qint64(1001) << QStringLiteral("00:00:01");
    QTest::newRow("at the threshold") << qint64(1000) << QString();
    QTest::newRow("written at the start only") << qint64(0) << QString();
}

void TestSessionJournal::interruptedSessionIsRecovered() {
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, duration);
    TempHome home;
    WriteHome(home, {}, EntryOf(elapsedMs));
    StartUp s(home);
    s.Run();
    QVERIFY(!QFile::exists(home.Path(JournalName)));
    QVERIFY(s.prompts.warnings.isEmpty());
    QVERIFY(s.prompts.errors.isEmpty());
    // A session too short to log is dropped without a word, but its journal must still go, or the
    // next start would find it again.
    if (duration.isEmpty()) {
        QVERIFY(LogOnDisk(home).isEmpty());
        QVERIFY(s.notice.isEmpty());
        return;
    }
    QCOMPARE(s.notice, QStringLiteral("The session of 12/23/26 21:40 (NET) that was running when "
                                      "the program last ended has been logged as \"Recovered "
                                      "Record\" of ") +
                           duration);
    const int seconds = static_cast<int>(elapsedMs / 1000);
    // At one hundredth a second the cost equals the seconds: 90500 ms are 90 seconds and give
    // 00.90. The milliseconds are cut off, not rounded.
    const QString cost = QStringLiteral("%1.%2")
                             .arg(seconds / 100, 2, 10, QChar(u'0'))
                             .arg(seconds % 100, 2, 10, QChar(u'0'));
    const QString recovered = QStringList{QStringLiteral("12/23/26"),
                                          QStringLiteral("21:40"),
                                          QStringLiteral("Net"),
                                          duration,
                                          cost,
                                          QStringLiteral("00.00"),
                                          cost,
                                          RecoveredText,
                                          QStringLiteral("NET")}
                                  .join(u'\t');
    QCOMPARE(LogOnDisk(home), QStringList{recovered});
    QCOMPARE(LinesOf(s.core.Parts().logLines), LogOnDisk(home));
}

void TestSessionJournal::recoveredRecordTakesItsPlaceInTheLog() {
    TempHome home;
    const QString earlier =
        LogLine(QStringLiteral("12/23/26"), QStringLiteral("08:00"), QStringLiteral("00:00:10"));
    const QString later =
        LogLine(QStringLiteral("12/24/26"), QStringLiteral("09:00"), QStringLiteral("00:00:20"));
    // The journaled session of 21:40 on the 23rd falls between the two records, so appending it at
    // the end would break the order of the log.
    WriteHome(home, {earlier, later}, EntryOf(5000));
    StartUp s(home);
    s.Run();
    const QStringList log = LogOnDisk(home);
    QCOMPARE(log.size(), 3);
    QCOMPARE(TabField(log.at(1), LogField::Data), RecoveredText);
    QCOMPARE(TabField(log.at(1), LogField::TotalAmount), QStringLiteral("00.05"));
    // Every record after it is recosted, the later one's stale costs too.
    QCOMPARE(log.at(2),
             QStringLiteral("12/24/26\t09:00\tNet\t00:00:20\t00.20\t00.00\t00.20\t\tNET"));
    // Records before the inserted one are left as they are, even with a stale cost.
    QCOMPARE(TabField(log.at(0), LogField::TotalAmount), QStringLiteral("00.00"));
}

// A start that saved the recovered record and then crashed before it removed the journal.
void TestSessionJournal::recoveryIsNotRepeated() {
    TempHome home;
    WriteHome(home, {}, EntryOf(5000));
    // The copy is taken before the start, because a successful recovery removes the journal.
    QFile::copy(home.Path(JournalName), home.Path(QStringLiteral("copy")));
    StartUp(home).Run();
    // QFile::copy does not overwrite, so this succeeds only if the first start did remove the
    // journal. Putting it back gives the state after a crash between saving and removing.
    QVERIFY(QFile::copy(home.Path(QStringLiteral("copy")), home.Path(JournalName)));
    StartUp again(home);
    again.Run();
    QCOMPARE(LogOnDisk(home).size(), 1);
    QVERIFY(!QFile::exists(home.Path(JournalName)));
    QVERIFY(again.prompts.warnings.isEmpty());
}

// What became of the session before the program ended. In the first two cases its record is in the
// log; in the last, the record found there is of a different session that began in the same
// minute.
enum class Logged { FailedSaveThenSaveAs, KilledBeforeJournalRemoved, SameMinuteBefore };
Q_DECLARE_METATYPE(Logged)

void TestSessionJournal::sessionAlreadyInTheLogIsNotRecovered_data() {
    QTest::addColumn<Logged>("logged");
    QTest::addColumn<int>("records");
    QTest::newRow("failed save, then Save As") << Logged::FailedSaveThenSaveAs << 1;
    QTest::newRow("killed between the save and the journal's removal")
        << Logged::KilledBeforeJournalRemoved << 1;
    // A redial within the minute: the earlier session is another one, and this one is recovered.
    QTest::newRow("another session of the same minute logged before")
        << Logged::SameMinuteBefore << 2;
}

// The logged record has its whole duration and the typed data, not what the journal last held;
// the journal still knows its session by its start and id.
void TestSessionJournal::sessionAlreadyInTheLogIsNotRecovered() {
    QFETCH(Logged, logged);
    QFETCH(int, records);
    TempHome home;
    home.Write(QStringLiteral("brevolnt.sdf"), (AskingRecord + QStringLiteral("\r\n")).toUtf8());
    const QString logPath = home.Path(QStringLiteral("brevolnt.bvl"));
    const QString journalPath = home.Path(JournalName);
    // The run of the session, ended with the harness.
    [&] {
        // The harness has a data folder of its own, so its journal and log are pointed to the
        // outer folder, where the start-up further down finds them.
        SessionHarness t({AskingRecord}, QDateTime(QDate(2026, 12, 24), QTime(10, 15)), true);
        t.extraData.text = QStringLiteral("typed");
        t.journal = SessionJournal(journalPath);
        t.log.SetLogFileName(logPath);
        // The first session is over within a few seconds, and the next starts in the same minute
        // with the same tariff. Start time and id alone cannot tell the two apart.
        if (logged == Logged::SameMinuteBefore) {
            t.carrier.present = true;
            t.TickFor(3000);
            t.carrier.present = false;
            t.TickFor(1000);
            QCOMPARE(t.logLines.Count(), 1);
        }
        t.carrier.present = true;
        t.TickFor(40000);
        QVERIFY(t.session.Running());
        // The run ends here without closing the session.
        if (logged == Logged::SameMinuteBefore) {
            // Leaving the lambda destroys the harness while its session runs, which stands for the
            // kill. The journal stays behind.
            return;
        }
        // Taken while the session still runs, the copy holds a shorter time than the record logged
        // later, so a comparison of durations would not find the session in the log.
        QVERIFY(QFile::copy(journalPath, home.Path(QStringLiteral("journal copy"))));
        if (logged == Logged::FailedSaveThenSaveAs) {
            // A log in a missing folder makes the save at the carrier's loss fail. The record then
            // reaches the real log through Save As.
            t.log.SetLogFileName(home.Path(QStringLiteral("missing/brevolnt.bvl")));
        }
        t.carrier.present = false;
        t.TickFor(500);
        QVERIFY(!t.session.Running());
        if (logged == Logged::FailedSaveThenSaveAs) {
            QCOMPARE(t.prompts.errors.size(), 1);
            QVERIFY(QFile::exists(journalPath));
            t.log.SaveLogFileAs(logPath);
        } else {
            QVERIFY(!QFile::exists(journalPath));
            QVERIFY(QFile::copy(home.Path(QStringLiteral("journal copy")), journalPath));
        }
    }();
    StartUp s(home);
    s.Run();
    const QStringList log = LogOnDisk(home);
    QCOMPARE(log.size(), records);
    // The typed text proves that the full record was kept and not replaced by a recovered one.
    QCOMPARE(TabField(log.constLast(), LogField::Data),
             logged == Logged::SameMinuteBefore ? RecoveredText : QStringLiteral("typed"));
    // A notice is due only when something was recovered, which here is the redialled session.
    QCOMPARE(s.notice.isEmpty(), logged != Logged::SameMinuteBefore);
    QVERIFY(!QFile::exists(journalPath));
}

void TestSessionJournal::recoveredRecordIncludesTheNegotiationDelay_data() {
    QTest::addColumn<bool>("byCarrier");
    QTest::addColumn<QString>("duration");
    QTest::newRow("started by the carrier") << true << QStringLiteral("00:01:05");
    QTest::newRow("started by hand") << false << QStringLiteral("00:01:00");
}

// As the carrier's loss would have ended it; a session started by hand has no delay.
void TestSessionJournal::recoveredRecordIncludesTheNegotiationDelay() {
    QFETCH(bool, byCarrier);
    QFETCH(QString, duration);
    TempHome home;
    JournalEntry entry = EntryOf(60000);
    entry.byCarrier = byCarrier;
    // The delay of 5 seconds is added to the 60 elapsed ones, which gives 00:01:05 for a session
    // of the carrier and leaves 00:01:00 for one started by hand.
    entry.tariff = ServiceLine({{ServiceField::NegDelay, QStringLiteral(" 5")}});
    WriteHome(home, {}, entry);
    StartUp s(home);
    s.Run();
    QCOMPARE(LogOnDisk(home).size(), 1);
    QCOMPARE(TabField(LogOnDisk(home).at(0), LogField::Duration), duration);
}

void TestSessionJournal::journalWithoutEarlierRecordsIsRead() {
    TempHome home;
    // An entry is two lines: tab-separated values, then the tariff record. The values here end
    // after the sixth, the flag for the carrier; a seventh, the count of earlier records, may be
    // absent and is then read as 0.
    const QString path = home.Write(
        JournalName,
        "12/23/26\t21:40\t2026-12-23T20:40:00.000Z\t2026-12-23T20:41:00.000Z\t60000\t1\r\n" +
            NetRecord.toUtf8() + "\r\n");
    const std::vector<JournalEntry> entries = SessionJournal(path).Read();
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries.front().elapsedMs, qint64(60000));
    QCOMPARE(entries.front().earlierRecords, 0);
}

void TestSessionJournal::unusableJournalIsSetAsideAndTold_data() {
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<QString>("reason");
    // The placeholder is filled in by the test, because the path of the temporary folder is not
    // known yet when the rows are built.
    const QString invalid = QStringLiteral("'%1' is not a valid session journal");
    const QByteArray tariff = NetRecord.toUtf8() + "\r\n";
    QTest::newRow("not a journal") << QByteArray("hello\r\n") << invalid;
    // A journal without content is reported like a damaged one. Only a missing file means that
    // there is nothing to recover.
    QTest::newRow("empty") << QByteArray() << invalid;
    QTest::newRow("elapsed not a number")
        << "12/23/26\t21:40\t2026-12-23T20:40:00.000Z\t2026-12-23T20:41:00.000Z\tlots\t1\r\n" +
               tariff
        << invalid;
    QTest::newRow("moment not readable")
        << "12/23/26\t21:40\tyesterday\t2026-12-23T20:41:00.000Z\t60000\t1\r\n" + tariff << invalid;
    QTest::newRow("earlier records not a number")
        << "12/23/26\t21:40\t2026-12-23T20:40:00.000Z\t2026-12-23T20:41:00.000Z\t60000\t1\tx\r\n" +
               tariff
        << invalid;
    QTest::newRow("tariff line missing")
        << QByteArray(
               "12/23/26\t21:40\t2026-12-23T20:40:00.000Z\t2026-12-23T20:41:00.000Z\t60000\t1\r\n")
        << invalid;
    // This entry can be split into its fields, and what fails is turning the start date into a
    // moment: there is no day 45. The reason therefore names the date and not the file.
    QTest::newRow("start date not readable")
        << "12/45/26\t21:40\t2026-12-23T20:40:00.000Z\t2026-12-23T20:41:00.000Z\t60000\t1\r\n" +
               tariff
        << QStringLiteral("'12/45/26 21:40' is not a valid date and time");
}

void TestSessionJournal::unusableJournalIsSetAsideAndTold() {
    QFETCH(QByteArray, journal);
    QFETCH(QString, reason);
    TempHome home;
    // This writes the definitions and a sound journal, and the next line puts the broken content
    // in its place.
    WriteHome(home, {}, EntryOf(0));
    const QString path = home.Write(JournalName, journal);
    if (reason.contains(u"%1")) {
        reason = reason.arg(path);
    }
    StartUp s(home);
    s.Run();
    QCOMPARE(s.prompts.warnings,
             QStringList{QStringLiteral("Cannot recover the interrupted session\r\n") + reason +
                         QStringLiteral("\r\nIts journal is kept as ") + path +
                         QStringLiteral(".bad")});
    // The content is kept byte for byte under the new name, so nothing of the interrupted session
    // is lost with the warning.
    QCOMPARE(home.Read(JournalName + QStringLiteral(".bad")), journal);
    QVERIFY(!QFile::exists(path));
    QVERIFY(LogOnDisk(home).isEmpty());

    // Moving the file away also ends the matter: a second start finds no journal and does not warn
    // again.
    StartUp again(home);
    again.Run();
    QVERIFY(again.prompts.warnings.isEmpty());
}

void TestSessionJournal::failedSaveKeepsTheJournal() {
    TempHome home;
    WriteHome(home, {}, EntryOf(5000));
    const QString unwritable = home.Path(QStringLiteral("missing/brevolnt.bvl"));
    home.Write(QStringLiteral("brevolnt.ini"), "[Log]\r\nName=" + unwritable.toUtf8() + "\r\n");
    StartUp s(home);
    s.Run();
    QCOMPARE(s.prompts.errors, QStringList{QStringLiteral("Cannot create file ") + unwritable});
    // The recovered record is in memory but not on disk. The journal has to stay until a save
    // succeeds, since it holds the only lasting trace of the session.
    QCOMPARE(s.core.Parts().logLines.Count(), 1);
    QVERIFY(QFile::exists(home.Path(JournalName)));
}

// The log in memory after a failed load holds the session alone: its save at the carrier's loss
// must leave the user's log as it was and keep the journal, which a start that can read the log
// then logs.
void TestSessionJournal::sessionAfterAFailedLoadLeavesTheLogAlone() {
    Timing t(NetRecord);
    const QString path = t.log.LogFileName();
    // The helper returns the reason when such a file cannot be made here, and the test is then
    // skipped, as the failed load cannot be brought about.
    if (const char* cannot = WriteTooLargeForMemory(t.home, QStringLiteral("brevolnt.bvl"))) {
        QSKIP(cannot);
    }
    // Named once the file is there, as the start-up names the log of the settings.
    t.log.SetLogFileName(path);
    // Taken before the load and compared after the session, the stamp shows whether the log file
    // was touched at all.
    const FileStamp before = FileStamp::Of(path);
    QVERIFY_THROWS_EXCEPTION(MemoryError, t.log.LoadLog());
    t.carrier.present = true;
    t.session.Tick();
    t.TickFor(3000);
    t.carrier.present = false;
    t.TickFor(500);
    QVERIFY(!t.session.Running());
    // The save at the end of the session reports the load failure again and writes nothing.
    // Writing the list in memory would replace the user's whole log with this one record.
    QCOMPARE(t.prompts.errors, QStringList{QStringLiteral("Not enough memory to load ") + path});
    QCOMPARE(FileStamp::Of(path), before);
    QVERIFY(t.JournalExists());

    const QString kept =
        QStringLiteral("12/20/26\t10:00\tNet\t00:01:00\t00.60\t00.00\t00.60\t\tNET");
    // A small log replaces the huge one, so that the next start can load it. Its record is dated
    // before the session and must stay first and unchanged.
    t.home.Write(QStringLiteral("brevolnt.bvl"), (kept + QStringLiteral("\r\n")).toUtf8());
    t.home.Write(QStringLiteral("brevolnt.sdf"), (NetRecord + QStringLiteral("\r\n")).toUtf8());
    StartUp next(t.home);
    next.Run();
    const QStringList logged = LogOnDisk(t.home);
    QCOMPARE(logged.size(), 2);
    QCOMPARE(logged.at(0), kept);
    QCOMPARE(TabField(logged.at(1), LogField::Data), RecoveredText);
    QVERIFY(!t.JournalExists());
}

// A later copy goes through the whole start-up and end of the core without recovering: the
// journal may be that of the first copy's running session.
void TestSessionJournal::laterCopyLeavesTheJournalAlone() {
    TempHome home;
    WriteHome(home, {}, EntryOf(5000));
    const QByteArray journal = home.Read(JournalName);
    {
        StartUp s(home);
        // The steps are called one by one and not through Run, which would recover the session.
        s.core.FormCreate({QStringLiteral("net")});
        s.core.PrepareTimerWindow();
        s.core.FormDestroy(0, 0);
    }
    // The comparison covers all bytes, so a rewrite that changed only the time last seen would
    // fail as well.
    QCOMPARE(home.Read(JournalName), journal);
    QVERIFY(LogOnDisk(home).isEmpty());
}

// Another user of a shared data folder may plant a link where the journal goes, to have the
// program overwrite a file of the user's; the journal takes the link's place instead.
void TestSessionJournal::plantedLinkIsReplacedNotFollowed() {
    TempHome home;
    const QString victim = home.Write(QStringLiteral("victim.bvl"), "mine\r\n");
    const SessionJournal journal(home.Path(JournalName));
    // The link exists before the first write, so opening the journal's path for writing would
    // follow it into the other file.
    QVERIFY(QFile::link(victim, journal.Path()));
    const JournalEntry entry = EntryOf(5000);
    journal.Write({entry});
    QCOMPARE(home.Read(QStringLiteral("victim.bvl")), QByteArray("mine\r\n"));
    // The path must now be a plain file. Together with the unchanged content above, this shows
    // that the write replaced the link itself, and the entry then reads back whole.
    QVERIFY(!QFileInfo(journal.Path()).isSymLink());
    QCOMPARE(journal.Read(), std::vector<JournalEntry>{entry});
}

// No display is needed, as the boxes and the view are fakes. The moc output included below belongs
// to the Q_OBJECT class of this source file.
QTEST_GUILESS_MAIN(TestSessionJournal)
#include "test_sessionjournal.moc"

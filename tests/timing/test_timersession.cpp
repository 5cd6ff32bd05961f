/*
 * Drives a timing session through SessionHarness, which puts the clock, the carrier, the prompts,
 * the view and the log under the test's control. A test sets time and carrier, then calls Tick,
 * StartSession, CloseSession or the close question, and reads the result from State(), the view,
 * the recorded prompts and the log lines. TickFor advances the clock in steps of 500 ms with a
 * tick at each, while clock.Advance moves time with no tick. The whileOpen hooks run code while a
 * question or dialog is open, which is how ticks nested inside another call are produced. Most
 * expected durations follow from the milliseconds passed plus, for sessions ended by loss of the
 * carrier, the negotiation delay.
 */
#include "RecordLines.h"
#include "SessionHarness.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// No id is given, and the tests find the record as NET, the id ServiceLine fills in. The stop
// minute belongs to the record: it is valid through 17:59 and runs out at 18:00:00.
const QString DayRecord = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Net Day")},
                                       {ServiceField::StartTime, QStringLiteral("08:00")},
                                       {ServiceField::Stoptime, QStringLiteral("17:59")}});
// Ends at 18:59, which leaves 19:00 without any valid NET record for the rows that need one.
const QString EveningRecord =
    ServiceLine({{ServiceField::ServiceName, QStringLiteral("Net Evening")},
                 {ServiceField::StartTime, QStringLiteral("18:00")},
                 {ServiceField::Stoptime, QStringLiteral("18:59")}});
// Sorts before the NET records, so that theirs are not line 0.
const QString OtherRecord = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Aaa")},
                                         {ServiceField::Id, QStringLiteral("OTHER")}});
// Id ABC: 0.60 a minute for the call until 17:59, free from 18:00.
const QString AbcDay = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Abc Day")},
                                    {ServiceField::Id, QStringLiteral("ABC")},
                                    {ServiceField::TelecomCost, QStringLiteral("000.6000")},
                                    {ServiceField::StartTime, QStringLiteral("08:00")},
                                    {ServiceField::Stoptime, QStringLiteral("17:59")}});
const QString AbcEvening = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Abc Evening")},
                                        {ServiceField::Id, QStringLiteral("ABC")},
                                        {ServiceField::StartTime, QStringLiteral("18:00")},
                                        {ServiceField::Stoptime, QStringLiteral("23:59")}});
const QString NoValidNet =
    QStringLiteral("Cannot locate any service record for NET\r\n which is valid for this time");

// The session as most cases here start it: ten seconds before the evening tariff begins.
struct Harness : SessionHarness {
    explicit Harness(const QStringList& services,
                     const QDateTime& now = QDateTime(QDate(2026, 12, 24), QTime(17, 59, 50)))
        : SessionHarness(services, now) {}
};

// IdleCarrierArmed is what a carrier start without a valid record leaves behind: no session runs,
// but byCarrier is already true.
enum class Setup { Idle, IdleCarrierArmed, TimingByHand, TimingByCarrier };
enum class Event { StartButton, Tick, StopButton, ExitConfirmed, ExitCancelled };
// What keeps a box open while the carrier goes.
enum class Box { CloseConfirmed, CloseCancelled, WarningInTick, AdditionalData };

} // namespace

// The enums are used as column types, and this macro has to stand outside every namespace, hence
// after the unnamed one is closed.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(Box)

class TestTimerSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void stateTable_data();
    void stateTable();

    void noValidRecordEndsTheSession_data();
    void noValidRecordEndsTheSession();
    void carrierBlipIsNotLogged();
    void carrierSessionIsLoggedWithNegotiationDelay();
    void manualSessionIgnoresCarrier();
    void stoppedAutomaticSessionRestartsAtNextTick();
    void splitAtTariffChange();
    void tariffChangeUnderABoxSplitsWhereItWasSeen_data();
    void tariffChangeUnderABoxSplitsWhereItWasSeen();
    void additionalDataAskedExceptForSplitFirstPart();
    void shortSessionStillAsksForAdditionalData();
    void additionalDataControlCharactersBecomeBlanks_data();
    void additionalDataControlCharactersBecomeBlanks();
    void tickCountWrapsAround();
    void displayBeyondHundredHours();
    void costShowsCurrencySymbol_data();
    void costShowsCurrencySymbol();

    void fillServiceIds_data();
    void fillServiceIds();
    void recostKeepsTheTimedIdShown();
    void serviceChangeDuringSessionTakesEffect();
    void handOff_data();
    void handOff();

    void tickDuringCloseDialogIsSkipped();
    void carrierSampledWhileABoxIsOpen_data();
    void carrierSampledWhileABoxIsOpen();
    void handOffDuringCloseDialogWaitsForNextTick();
    void sessionFollowsItsTariff();
    void emptyServiceDefsWithCarrier();
    void tickErrorGoesToErrorHandler();
    void failedSaveAtCarrierLossLeavesSoundState();
    void launchedApplicationWatchedOnlyWhileIdle();
};

// The format is shared by the whole process. The default gives the 12/24/26 dates and the dollar
// sign expected below, whatever the machine's locale.
void TestTimerSession::initTestCase() {
    DateFormat::SetCurrent(DateFormat{});
}

// Every session of the table is set up at 17:59:50 under "Net Day" (08:00-17:59, line 1);
// "Net Evening" (18:00-18:59, line 2) is valid after the split at 18:00; no record of NET is
// valid at 19:00.
void TestTimerSession::stateTable_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("carrier");
    QTest::addColumn<QTime>("when");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("byCarrier");
    QTest::addColumn<int>("warnings");
    // Holds the Data field of each expected log line, so its length also fixes how many lines
    // there are.
    QTest::addColumn<QStringList>("loggedData");

    const QTime same(17, 59, 53);
    const QTime split(18, 0);
    const QTime none(19, 0);
    // "nothing" means no log line at all, while "plain" means one line whose Data is empty.
    const QStringList nothing;
    const QStringList plain{QString()};
    const QStringList splitRecord{QStringLiteral("Split Record")};
    using S = Setup;
    using E = Event;
    QTest::newRow("idle, Start, valid")
        << S::Idle << E::StartButton << false << same << true << false << 0 << nothing;
    // Pressing Start does not clear byCarrier, so a session begun by hand from the armed state
    // counts as a carrier session.
    QTest::newRow("armed, Start, valid")
        << S::IdleCarrierArmed << E::StartButton << false << same << true << true << 0 << nothing;
    QTest::newRow("idle, Start, none valid")
        << S::Idle << E::StartButton << false << none << false << false << 1 << nothing;
    QTest::newRow("idle, carrier, valid")
        << S::Idle << E::Tick << true << same << true << true << 0 << nothing;
    // This start fails but leaves byCarrier set; it is how the armed state comes about.
    QTest::newRow("idle, carrier, none valid")
        << S::Idle << E::Tick << true << none << false << true << 1 << nothing;
    QTest::newRow("idle, no carrier")
        << S::Idle << E::Tick << false << same << false << false << 0 << nothing;
    // Without a running session the missing carrier is no loss, so byCarrier stays as it was.
    QTest::newRow("armed, no carrier")
        << S::IdleCarrierArmed << E::Tick << false << same << false << true << 0 << nothing;
    QTest::newRow("by hand, no carrier")
        << S::TimingByHand << E::Tick << false << same << true << false << 0 << nothing;
    // Loss of the carrier ends the session and clears byCarrier, unlike the Stop button below.
    QTest::newRow("by carrier, carrier lost")
        << S::TimingByCarrier << E::Tick << false << same << false << false << 0 << plain;
    QTest::newRow("by hand, tariff changed")
        << S::TimingByHand << E::Tick << false << split << true << false << 0 << splitRecord;
    QTest::newRow("by carrier, tariff changed")
        << S::TimingByCarrier << E::Tick << true << split << true << true << 0 << splitRecord;
    // The first part is logged as a split, then the second part fails to start. The two warnings
    // come from the tick's own search and from that failed start.
    QTest::newRow("by hand, none valid any more")
        << S::TimingByHand << E::Tick << false << none << false << false << 2 << splitRecord;
    QTest::newRow("by carrier, none valid any more")
        << S::TimingByCarrier << E::Tick << true << none << false << true << 2 << splitRecord;
    QTest::newRow("by hand, Stop")
        << S::TimingByHand << E::StopButton << false << same << false << false << 0 << plain;
    // byCarrier survives a Stop, and with the carrier still there the next tick begins another
    // session.
    QTest::newRow("by carrier, Stop")
        << S::TimingByCarrier << E::StopButton << true << same << false << true << 0 << plain;
    QTest::newRow("by carrier, Exit OK")
        << S::TimingByCarrier << E::ExitConfirmed << true << same << false << true << 0 << plain;
    QTest::newRow("by hand, Exit Cancel")
        << S::TimingByHand << E::ExitCancelled << false << same << true << false << 0 << nothing;
}

void TestTimerSession::stateTable() {
    QFETCH(Setup, setup);
    QFETCH(Event, event);
    QFETCH(bool, carrier);
    QFETCH(QTime, when);
    QFETCH(bool, running);
    QFETCH(bool, byCarrier);
    QFETCH(int, warnings);
    QFETCH(QStringList, loggedData);

    Harness h({OtherRecord, DayRecord, EveningRecord});
    h.session.ServiceNameChange(QStringLiteral("NET"));
    QCOMPARE(h.session.State().selectedIndex, 1);
    switch (setup) {
    case Setup::Idle:
        break;
    // At 20:00 no NET record is valid, so this tick with carrier fails and arms the session.
    // Carrier and clock are then put back and the warning is cleared, so that the row's own event
    // starts from a clean count.
    case Setup::IdleCarrierArmed: {
        const QDateTime start = h.clock.Now();
        h.clock.SetNow(QDateTime(start.date(), QTime(20, 0)));
        h.carrier.present = true;
        h.session.Tick();
        h.carrier.present = false;
        h.clock.SetNow(start);
        h.prompts.warnings.clear();
        break;
    }
    case Setup::TimingByHand:
        h.session.StartSession();
        break;
    case Setup::TimingByCarrier:
        h.carrier.present = true;
        h.session.Tick();
        break;
    }
    // Guards the setup itself: a row whose session did not start would otherwise test something
    // else.
    QCOMPARE(h.session.Running(), setup == Setup::TimingByHand || setup == Setup::TimingByCarrier);

    h.carrier.present = carrier;
    // One jump without ticks, so the event is the first call to see the new time: 3 s for
    // 17:59:53, 10 s for 18:00.
    h.clock.Advance(h.clock.Now().time().msecsTo(when));
    bool exitAnswer = false;
    switch (event) {
    case Event::StartButton:
        h.session.StartSession();
        break;
    case Event::Tick:
        h.session.Tick();
        break;
    case Event::StopButton:
        h.session.CloseSession();
        break;
    case Event::ExitConfirmed:
    case Event::ExitCancelled:
        h.prompts.SetNextAnswer(event == Event::ExitConfirmed);
        exitAnswer = h.session.ConfirmCloseWhileRunning();
        QCOMPARE(exitAnswer, event == Event::ExitConfirmed);
        QCOMPARE(h.prompts.questions,
                 QStringList{QStringLiteral("Timer is Running - Close Anyway?")});
        break;
    }

    QCOMPARE(h.session.Running(), running);
    QCOMPARE(h.session.State().byCarrier, byCarrier);
    // Holds in every row: a loss that was seen must have been dealt with by the time the call
    // returns.
    QCOMPARE(h.session.State().carrierLost, false);
    QCOMPARE(h.prompts.warnings.size(), warnings);
    for (const QString& warning : h.prompts.warnings) {
        QCOMPARE(warning, NoValidNet);
    }
    QVERIFY(h.prompts.errors.isEmpty());
    // The two buttons mirror the running state in all rows, including those where a start failed.
    QCOMPARE(h.view.startEnabled, !running);
    QCOMPARE(h.view.stopEnabled, running);
    QStringList data;
    for (int i = 0; i < h.logLines.Count(); ++i) {
        data.append(h.Field(i, LogField::Data));
    }
    QCOMPARE(data, loggedData);
    if (!loggedData.isEmpty()) {
        QCOMPARE(h.Field(0, LogField::ServiceName), QStringLiteral("Net Day"));
        QCOMPARE(h.Field(0, LogField::Time), QStringLiteral("17:59"));
        QCOMPARE(h.home.Read(QStringLiteral("brevolnt.bvl")), h.logLines.Get(0).toUtf8() + "\r\n");
    }
    if (running && h.session.State().startTimeText == QStringLiteral("18:00")) {
        QCOMPARE(h.session.State().selectedIndex, 2);
    }
}

void TestTimerSession::noValidRecordEndsTheSession_data() {
    QTest::addColumn<QStringList>("services");
    QTest::newRow("line 0") << QStringList{DayRecord};
    QTest::newRow("line 1") << QStringList{OtherRecord, DayRecord};
}

// Line 0 is also what FindValidService answers when nothing is valid: the session of line 0 ends
// when its record runs out, as that of any other line does, logged as the first part of a split
// whose second part cannot start; nothing is charged at its price after it ran out.
void TestTimerSession::noValidRecordEndsTheSession() {
    QFETCH(QStringList, services);
    Harness h(services);
    h.session.ServiceNameChange(QStringLiteral("NET"));
    h.session.StartSession();
    // Ticks on until 18:00:50, although the record runs out after ten seconds. The later ticks
    // must add neither time nor warnings.
    h.TickFor(60000);
    QVERIFY(!h.session.Running());
    QCOMPARE(h.prompts.warnings, (QStringList{NoValidNet, NoValidNet}));
    QCOMPARE(h.logLines.Count(), 1);
    // Ten seconds, from 17:59:50 to the tick at 18:00:00, and not the minute that was ticked
    // through.
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:10"));
    QCOMPARE(h.Field(0, LogField::Data), QStringLiteral("Split Record"));
}

void TestTimerSession::carrierBlipIsNotLogged() {
    Harness h({ServiceLine({{ServiceField::NegDelay, QStringLiteral("30")}})});
    h.carrier.present = true;
    h.session.Tick();
    QVERIFY(h.session.Running());
    h.carrier.present = false;
    h.TickFor(500);
    QVERIFY(!h.session.Running());
    QVERIFY(!h.session.State().byCarrier);
    // The delay is part of the elapsed time, 500 ms + 30 s, but it does not lift the session over
    // the minimum length: only 500 ms really passed, so nothing is logged.
    QCOMPARE(h.session.State().elapsedMs, 30500);
    QCOMPARE(h.logLines.Count(), 0);
    // With no line to save, the log file is not created either.
    QVERIFY(!QFile::exists(h.home.Path(QStringLiteral("brevolnt.bvl"))));
}

void TestTimerSession::carrierSessionIsLoggedWithNegotiationDelay() {
    // The field is padded with a blank, which must not spoil its reading as 5.
    Harness h({ServiceLine({{ServiceField::NegDelay, QStringLiteral(" 5")}})});
    h.carrier.present = true;
    h.session.Tick();
    h.TickFor(1000);
    // The display already includes the delay: 1 s ticked plus 5 s.
    QCOMPARE(h.view.timeInfo, QStringLiteral("00:00:06"));
    h.TickFor(1500);
    h.carrier.present = false;
    h.TickFor(500);
    QVERIFY(!h.session.Running());
    QCOMPARE(h.logLines.Count(), 1);
    // Ticks of 1000, 1500 and 500 ms make 3 s, and the delay brings the logged time to 8 s.
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:08"));
    QCOMPARE(h.Field(0, LogField::Date), QStringLiteral("12/24/26"));
    QCOMPARE(h.Field(0, LogField::Time), QStringLiteral("17:59"));
    QCOMPARE(h.Field(0, LogField::Id), QStringLiteral("NET"));
    // One update when the session starts and one when it ends; the ticks between them ask for
    // none.
    QCOMPARE(h.view.commandStateUpdates, 2);
}

void TestTimerSession::manualSessionIgnoresCarrier() {
    Harness h({ServiceLine({{ServiceField::NegDelay, QStringLiteral(" 5")}})});
    h.session.StartSession();
    // The carrier comes and goes twice. It neither ends a session started by hand nor adds the 5 s
    // delay to it, so four rounds of a second make 00:00:04.
    for (const bool present : {true, false, true, false}) {
        h.carrier.present = present;
        h.TickFor(1000);
        QVERIFY(h.session.Running());
    }
    QCOMPARE(h.view.timeInfo, QStringLiteral("00:00:04"));
    h.session.CloseSession();
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:04"));
}

void TestTimerSession::stoppedAutomaticSessionRestartsAtNextTick() {
    Harness h({ServiceLine({{ServiceField::NegDelay, QStringLiteral(" 5")}})});
    h.carrier.present = true;
    h.session.Tick();
    h.TickFor(3000);
    h.session.CloseSession();
    QCOMPARE(h.logLines.Count(), 1);
    // Ended by Stop, an automatic session is logged without the delay: 3 s here, where a loss of
    // the carrier would have given 8 s.
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:03"));
    QVERIFY(h.session.State().byCarrier);
    QVERIFY(!h.session.Running());
    h.TickFor(500);
    QVERIFY(h.session.Running());
    QVERIFY(h.session.State().byCarrier);
}

void TestTimerSession::splitAtTariffChange() {
    Harness h({AbcDay, AbcEvening}, QDateTime(QDate(2026, 12, 24), QTime(17, 58, 0)));
    h.carrier.present = true;
    h.session.Tick();
    // Two minutes of ticks from 17:58:00; the last one falls on 18:00:00 and makes the split.
    h.TickFor(120'000);
    QVERIFY(h.session.Running());
    QCOMPARE(h.logLines.Count(), 1);
    QCOMPARE(h.session.State().startTimeText, QStringLiteral("18:00"));
    QCOMPARE(h.session.State().selectedIndex, 1);
    // The second part is still a carrier session, so losing the carrier ends it as it would have
    // ended the first.
    QVERIFY(h.session.State().byCarrier);
    // No override may remain after the split; the Data of the second part is expected empty, not
    // "Split Record".
    QVERIFY(h.session.State().extraOverride.isEmpty());

    h.TickFor(30'000);
    h.carrier.present = false;
    h.TickFor(500);
    QVERIFY(!h.session.Running());
    QCOMPARE(h.logLines.Count(), 2);
    // Two minutes at 0.60 a minute cost 1.20.
    QCOMPARE(h.logLines.Get(0),
             QStringLiteral(
                 "12/24/26\t17:58\tAbc Day\t00:02:00\t01.20\t00.00\t01.20\tSplit Record\tABC"));
    QCOMPARE(h.Field(1, LogField::Time), QStringLiteral("18:00"));
    QCOMPARE(h.Field(1, LogField::ServiceName), QStringLiteral("Abc Evening"));
    // 30.5 s passed since 18:00:00, and fractions of a second are dropped.
    QCOMPARE(h.Field(1, LogField::Duration), QStringLiteral("00:00:30"));
    QCOMPARE(h.Field(1, LogField::Data), QString());
    QVERIFY(h.prompts.warnings.isEmpty());
}

void TestTimerSession::tariffChangeUnderABoxSplitsWhereItWasSeen_data() {
    QTest::addColumn<bool>("closeAnswer");
    QTest::addColumn<bool>("carrierGoes");
    QTest::addColumn<QStringList>("durations");
    // The box closes at 18:01:30. The first part covers 17:58 to 18:00, and the second the 90 s
    // from there; after Cancel another 500 ms pass, which the display of whole seconds drops.
    QTest::newRow("close question, Cancel")
        << false << false << QStringList{QStringLiteral("00:02:00"), QStringLiteral("00:01:30")};
    QTest::newRow("close question, OK")
        << true << false << QStringList{QStringLiteral("00:02:00"), QStringLiteral("00:01:30")};
    // The carrier goes a minute after the change, under the same box.
    QTest::newRow("carrier gone after the change")
        << false << true << QStringList{QStringLiteral("00:02:00"), QStringLiteral("00:01:00")};
}

// A box stays open from 17:59:30 for two minutes while the day tariff gives way to the evening's
// at 18:00: the first part ends at the tick that saw the change under the box, not when the box
// closed, and the second begins there.
void TestTimerSession::tariffChangeUnderABoxSplitsWhereItWasSeen() {
    QFETCH(bool, closeAnswer);
    QFETCH(bool, carrierGoes);
    QFETCH(QStringList, durations);
    Harness h({AbcDay, AbcEvening}, QDateTime(QDate(2026, 12, 24), QTime(17, 58, 0)));
    h.carrier.present = true;
    h.session.Tick();
    h.TickFor(90'000);
    h.prompts.SetNextAnswer(closeAnswer);
    // Runs while the close question is open. The first 90 s bring the clock from 17:59:30 past the
    // change to 18:01:00, and the remaining 30 s show whether a later loss of the carrier is noted
    // as well.
    h.prompts.whileOpen = [&] {
        h.TickFor(90'000);
        h.carrier.present = !carrierGoes;
        h.TickFor(30'000);
    };
    QCOMPARE(h.session.ConfirmCloseWhileRunning(), closeAnswer);
    h.prompts.whileOpen = nullptr;
    // After Cancel, what was noted under the box takes effect at the next tick: the split and, in
    // the third row, the end of the session.
    if (!closeAnswer) {
        h.TickFor(500);
    }
    // With the carrier still present the second part is running, and it reaches the log only when
    // it is closed here.
    if (!closeAnswer && !carrierGoes) {
        h.session.CloseSession();
    }
    QVERIFY(!h.session.Running());
    QStringList logged;
    for (int i = 0; i < h.logLines.Count(); ++i) {
        logged << h.Field(i, LogField::Duration);
    }
    QCOMPARE(logged, durations);
    // The same line as in splitAtTariffChange: a box that was open must leave no trace in time or
    // price.
    QCOMPARE(h.logLines.Get(0),
             QStringLiteral(
                 "12/24/26\t17:58\tAbc Day\t00:02:00\t01.20\t00.00\t01.20\tSplit Record\tABC"));
    QCOMPARE(h.Field(1, LogField::Time), QStringLiteral("18:00"));
    QCOMPARE(h.Field(1, LogField::ServiceName), QStringLiteral("Abc Evening"));
    QVERIFY(h.prompts.warnings.isEmpty());
}

void TestTimerSession::additionalDataAskedExceptForSplitFirstPart() {
    const QString day = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Day")},
                                     {ServiceField::MoreData, QStringLiteral("1")},
                                     {ServiceField::Stoptime, QStringLiteral("17:59")}});
    const QString evening = ServiceLine({{ServiceField::ServiceName, QStringLiteral("Evening")},
                                         {ServiceField::MoreData, QStringLiteral("1")},
                                         {ServiceField::StartTime, QStringLiteral("18:00")}});
    Harness h({day, evening});
    h.extraData.text = QStringLiteral("mail\tand news");
    h.session.StartSession();
    // Ticks from 17:59:50 to 18:00:05, across the split. The first part is closed without the
    // question, since the user is still on the line.
    h.TickFor(15'000);
    QCOMPARE(h.extraData.asks, 0);
    h.session.CloseSession();
    QCOMPARE(h.extraData.asks, 1);
    QCOMPARE(h.Field(0, LogField::Data), QStringLiteral("Split Record"));
    // The tab of the typed text becomes a blank, or it would start a new field of the log line.
    QCOMPARE(h.Field(1, LogField::Data), QStringLiteral("mail and news"));
    QCOMPARE(h.Field(1, LogField::Id), QStringLiteral("NET"));
}

void TestTimerSession::shortSessionStillAsksForAdditionalData() {
    Harness h({ServiceLine({{ServiceField::MoreData, QStringLiteral("1")}})});
    h.session.StartSession();
    // Exactly 1000 ms is still too short to be logged and 1001 ms is enough. The question is asked
    // even for the session that is then dropped, so it does not depend on the length check.
    h.clock.Advance(1000);
    h.session.CloseSession();
    QCOMPARE(h.extraData.asks, 1);
    QCOMPARE(h.logLines.Count(), 0);

    h.session.StartSession();
    h.clock.Advance(1001);
    h.session.CloseSession();
    QCOMPARE(h.logLines.Count(), 1);
}

void TestTimerSession::additionalDataControlCharactersBecomeBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("data");
    // Log lines are separated into fields by tabs and saved as lines of text, so each control
    // character is replaced by one blank; a CR LF pair thus gives two.
    QTest::newRow("tab") << QStringLiteral("a\tOTHER") << QStringLiteral("a OTHER");
    QTest::newRow("ctrl-z") << QStringLiteral("a\x1a") << QStringLiteral("a ");
    // The length is given because a conversion without it would stop at the nul after the first
    // letter.
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << QStringLiteral("a b");
    QTest::newRow("line break") << QStringLiteral("a\r\nb") << QStringLiteral("a  b");
}

void TestTimerSession::additionalDataControlCharactersBecomeBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, data);
    Harness h({ServiceLine({{ServiceField::MoreData, QStringLiteral("1")}})});
    h.extraData.text = text;
    h.session.StartSession();
    h.TickFor(5000);
    h.session.CloseSession();
    QCOMPARE(h.logLines.Count(), 1);
    // One tab between neighbouring fields and none inside them.
    QCOMPARE(h.logLines.Get(0).count(u'\t'), LogField::Count - 1);
    QCOMPARE(h.Field(0, LogField::Data), data);
    // Reading the saved file again shows that nothing in the text cut the file short or broke the
    // line in two.
    RecordList saved;
    saved.LoadLines(h.log.LogFileName());
    QCOMPARE(LinesOf(saved), LinesOf(h.logLines));
}

void TestTimerSession::tickCountWrapsAround() {
    Harness h({ServiceLine({})});
    // 4096 ms before the 32-bit counter wraps. Ten seconds later it stands at 5904, and only an
    // unsigned difference from the start still gives 10,000 ms.
    h.clock.SetTick(0xFFFFF000u);
    h.session.StartSession();
    h.TickFor(10'000);
    // Makes sure that the wrap really took place during the session.
    QVERIFY(h.clock.TickCount() < 0xFFFFF000u);
    QCOMPARE(h.view.timeInfo, QStringLiteral("00:00:10"));
    h.session.CloseSession();
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:10"));
}

void TestTimerSession::displayBeyondHundredHours() {
    Harness h({ServiceLine({})});
    h.session.StartSession();
    // Stops half a second short of 100 hours, so that the one tick that follows shows exactly
    // 100:00:00. The hours then take three digits.
    h.clock.Advance(qint64{100} * 3600 * 1000 - 500);
    h.TickFor(500);
    QCOMPARE(h.view.timeInfo, QStringLiteral("100:00:00"));
    QVERIFY(h.prompts.errors.isEmpty());
}

void TestTimerSession::costShowsCurrencySymbol_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("cost");
    QTest::newRow("dollar") << QStringLiteral("$") << QStringLiteral("$01.25");
    QTest::newRow("euro") << QStringLiteral("€") << QStringLiteral("€01.25");
    // The symbol is put directly before the amount; a blank between them has to be part of the
    // symbol.
    QTest::newRow("longer symbol") << QStringLiteral("DM ") << QStringLiteral("DM 01.25");
}

void TestTimerSession::costShowsCurrencySymbol() {
    QFETCH(QString, symbol);
    QFETCH(QString, cost);
    DateFormat format;
    format.currencySymbol = symbol;
    DateFormat::SetCurrent(format);
    Harness h({ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.2500")}})});
    h.session.StartSession();
    // Five minutes at 0.25 a minute make 1.25, shown with two digits before the point.
    h.TickFor(300'000);
    // The format is shared by the whole process, so it is put back before the checks: a failing
    // QCOMPARE returns at once and would leave the symbol to later tests.
    DateFormat::SetCurrent(DateFormat{});
    QCOMPARE(h.view.timeInfo, QStringLiteral("00:05:00"));
    QCOMPARE(h.view.costInfo, cost);
}

void TestTimerSession::fillServiceIds_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("lastServiceIndex");
    QTest::addColumn<bool>("linesRemoved");
    QTest::addColumn<int>("selected");
    // Each row has LastServiceIndex on another id's line, as a recost leaves it.
    QTest::newRow("the first id, valid on a later line") << u"NET"_s << 1 << false << 0;
    // The selection follows the id the user chose and not LastServiceIndex, which points to the
    // NET line here.
    QTest::newRow("second id") << u"WEB"_s << 0 << false << 1;
    QTest::newRow("case differs: its own item") << u"ABC"_s << 0 << false << 3;
    QTest::newRow("the chosen line removed since") << u"ABC"_s << 0 << true << -1;
}

void TestTimerSession::fillServiceIds() {
    QFETCH(QString, chosen);
    QFETCH(int, lastServiceIndex);
    QFETCH(bool, linesRemoved);
    QFETCH(int, selected);
    auto line = [](const char* name, const char* id) {
        return ServiceLine({{ServiceField::ServiceName, QString::fromLatin1(name)},
                            {ServiceField::Id, QString::fromLatin1(id)}});
    };
    auto morning = [](const char* name, const char* id) {
        return ServiceLine({{ServiceField::ServiceName, QString::fromLatin1(name)},
                            {ServiceField::Id, QString::fromLatin1(id)},
                            {ServiceField::Stoptime, u"11:59"_s}});
    };
    // Lines 0 and 3 are valid in the morning only: NET is timed under line 2 now, and ABC
    // under line 4, whose id differs in case.
    Harness h({morning("A net", "NET"), line("B web", "WEB"), line("C net peak", "NET"),
               morning("D abc", "ABC"), line("E abc", "Abc")});
    // Has to come before SetLastServiceIndex, which then moves the index to another id's line just
    // as a recost would.
    h.session.ServiceNameChange(chosen);
    h.tariff.SetLastServiceIndex(lastServiceIndex);
    if (linesRemoved) {
        h.serviceDefs.Delete(4);
        h.serviceDefs.Delete(3);
    }
    h.session.FillServiceIds();
    // In the order of the first line of each id: the second NET line adds no item, while ids that
    // differ in case each get their own.
    const QStringList ids{u"NET"_s, u"WEB"_s, u"ABC"_s, u"Abc"_s};
    QCOMPARE(h.view.ids, linesRemoved ? ids.first(2) : ids);
    QCOMPARE(h.view.selected, selected);
}

void TestTimerSession::recostKeepsTheTimedIdShown() {
    Harness h({DayRecord,
               ServiceLine({{ServiceField::ServiceName, u"Web"_s}, {ServiceField::Id, u"WEB"_s}})});
    h.session.ServiceNameChange(u"WEB"_s);
    h.logLines.Add(LogLine(u"12/24/26"_s, u"09:00"_s, u"00:10:00"_s));
    // The logged line is priced under the NET day record, which leaves LastServiceIndex at 0
    // although WEB is the chosen service.
    h.log.RecostFrom(0);
    QCOMPARE(h.tariff.LastServiceIndex(), 0);
    h.session.FillServiceIds();
    QCOMPARE(h.view.ids, (QStringList{u"NET"_s, u"WEB"_s}));
    QCOMPARE(h.view.selected, 1);
    h.session.StartSession();
    QCOMPARE(h.session.State().selectedIndex, 1);
}

void TestTimerSession::serviceChangeDuringSessionTakesEffect() {
    Harness h({ServiceLine({{ServiceField::ServiceName, QStringLiteral("A")}}),
               ServiceLine({{ServiceField::ServiceName, QStringLiteral("B")},
                            {ServiceField::Id, QStringLiteral("WEB")}})});
    h.session.StartSession();
    h.TickFor(2000);
    h.session.ServiceNameChange(QStringLiteral("web"));
    h.TickFor(2000);
    QVERIFY(h.session.Running());
    h.session.CloseSession();
    // A change of service by the user is no tariff change: there is no split, and the whole
    // session is logged under the service chosen last.
    QCOMPARE(h.logLines.Count(), 1);
    QCOMPARE(h.Field(0, LogField::ServiceName), QStringLiteral("B"));
    QCOMPARE(h.Field(0, LogField::Id), QStringLiteral("WEB"));
}

void TestTimerSession::handOff_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<qint32>("item");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selectedIndex");
    QTest::addColumn<int>("warnings");
    QTest::newRow("idle, second item") << false << qint32{1} << 1 << 1 << 0;
    // Only the low 16 bits of the item count: 0x00030001 is item 1.
    QTest::newRow("idle, high bits ignored") << false << qint32{0x00030001} << 1 << 1 << 0;
    QTest::newRow("idle, none selected") << false << qint32{-1} << -1 << 0 << 1;
    // Those 16 bits are signed, so 0xFFFF means that nothing is selected.
    QTest::newRow("idle, 0xFFFF is -1") << false << qint32{0xFFFF} << -1 << 0 << 1;
    QTest::newRow("idle, beyond the list") << false << qint32{7} << -1 << 0 << 1;
    // While a session runs the item is ignored: item 1 is handed over, yet the selection and the
    // timed line stay at 0.
    QTest::newRow("timing, unchanged") << true << qint32{1} << 0 << 0 << 0;
}

void TestTimerSession::handOff() {
    QFETCH(bool, running);
    QFETCH(qint32, item);
    QFETCH(int, selected);
    QFETCH(int, selectedIndex);
    QFETCH(int, warnings);
    Harness h({ServiceLine({{ServiceField::ServiceName, QStringLiteral("A")}}),
               ServiceLine({{ServiceField::ServiceName, QStringLiteral("B")},
                            {ServiceField::Id, QStringLiteral("WEB")}})});
    h.appDefs.Add(AppLine(QStringLiteral("DIAL"), QStringLiteral("dial")));
    // Gives the hand-off a launched program to let go of; the instance must be 0 afterwards in
    // every row, also while timing.
    h.launcher.LaunchApplication(QStringLiteral("dial"));
    QVERIFY(h.launcher.LaunchedInstance() != 0);
    h.session.FillServiceIds();
    if (running) {
        h.session.StartSession();
        h.TickFor(1000);
    }
    h.session.HandOff(item);
    QCOMPARE(h.launcher.LaunchedInstance(), 0);
    QCOMPARE(h.view.selected, selected);
    QCOMPARE(h.session.State().selectedIndex, selectedIndex);
    QCOMPARE(h.prompts.warnings.size(), warnings);
    QCOMPARE(h.session.Running(), running);
    QCOMPARE(h.view.timeInfo.isEmpty(), !running);
}

// A Stop of an automatic session with the carrier still present: the ticks that arrive while
// the additional data dialog is open must not start the next session inside this close.
void TestTimerSession::tickDuringCloseDialogIsSkipped() {
    Harness h({ServiceLine({{ServiceField::MoreData, QStringLiteral("1")}})});
    h.carrier.present = true;
    h.session.Tick();
    h.TickFor(3000);
    int nestedTicks = 0;
    // Counts how often the dialog opens. A session started and closed by the nested ticks would
    // ask a second time.
    h.extraData.whileOpen = [&] {
        ++nestedTicks;
        h.TickFor(1000);
    };
    h.session.CloseSession();
    QCOMPARE(nestedTicks, 1);
    QVERIFY(!h.session.Running());
    QCOMPARE(h.logLines.Count(), 1);
    QCOMPARE(h.Field(0, LogField::Time), QStringLiteral("17:59"));
    // The end was taken when Stop was pressed, so the second spent in the dialog is not added to
    // the 3 s.
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:03"));

    // The carrier, still there, was seen at the first tick while the dialog was open: the next
    // session starts there once the dialog has closed.
    h.extraData.whileOpen = nullptr;
    h.TickFor(500);
    QVERIFY(h.session.Running());
    // The dialog was open for two ticks, and the first of them, 500 ms after Stop, saw the
    // carrier. Now is 1500 ms after Stop, so the session starts 1000 ms back.
    QCOMPARE(h.session.State().startTick, h.clock.TickCount() - 1000);
}

void TestTimerSession::carrierSampledWhileABoxIsOpen_data() {
    QTest::addColumn<Box>("box");
    QTest::addColumn<bool>("closeAnswer");
    QTest::addColumn<QStringList>("durations");
    // Every box stays open for a minute; the carrier goes 2 s after it opened. The sessions were
    // started by the carrier, so the 5 s negotiation delay counts.
    QTest::newRow("close question, OK")
        << Box::CloseConfirmed << true << QStringList{QStringLiteral("00:00:17")};
    QTest::newRow("close question, Cancel")
        << Box::CloseCancelled << false << QStringList{QStringLiteral("00:00:17")};
    // The record ran out at the tick that raised the warning, before the carrier went: the
    // session ended there, as the first part of a split that cannot go on.
    QTest::newRow("warning raised inside a tick")
        << Box::WarningInTick << false << QStringList{QStringLiteral("00:00:10")};
    // The session ended at the carrier's loss before the box; the carrier came back 1 s after
    // it opened and went 10 s later: that second session is logged too.
    QTest::newRow("additional data")
        << Box::AdditionalData << false
        << QStringList{QStringLiteral("00:00:15"), QStringLiteral("00:00:15")};
}

// The session's end is taken at the tick that saw the carrier go, not when the box closed.
void TestTimerSession::carrierSampledWhileABoxIsOpen() {
    QFETCH(Box, box);
    QFETCH(bool, closeAnswer);
    QFETCH(QStringList, durations);
    // For the warning: valid until 17:59 only, so that at 18:00 the tariff runs out with a
    // warning.
    Harness h(
        {ServiceLine({{ServiceField::Stoptime, box == Box::WarningInTick ? QStringLiteral("17:59")
                                                                         : QStringLiteral("23:59")},
                      {ServiceField::NegDelay, QStringLiteral(" 5")},
                      {ServiceField::MoreData,
                       box == Box::AdditionalData ? QStringLiteral("1") : QStringLiteral("0")}})},
        QDateTime(QDate(2026, 12, 24), QTime(17, 59, 50)));
    h.carrier.present = true;
    h.session.Tick();
    h.TickFor(9500);
    QVERIFY(h.session.Running());
    // Runs inside the open box and lets 60 s pass in either branch. The carrier changes between
    // ticks, so the session sees each change at the next tick, half a second later.
    const auto openForAMinute = [&] {
        if (box == Box::AdditionalData) {
            h.TickFor(1000);
            h.carrier.present = true;
            h.TickFor(10000);
            h.carrier.present = false;
            h.TickFor(49000);
            return;
        }
        h.TickFor(2000);
        h.carrier.present = false;
        h.TickFor(58000);
    };
    switch (box) {
    case Box::CloseConfirmed:
    case Box::CloseCancelled:
        h.prompts.SetNextAnswer(closeAnswer);
        h.prompts.whileOpen = openForAMinute;
        QCOMPARE(h.session.ConfirmCloseWhileRunning(), closeAnswer);
        h.prompts.whileOpen = nullptr;
        break;
    case Box::WarningInTick:
        h.prompts.whileOpen = openForAMinute;
        h.TickFor(500); // 18:00:00.5: the warning that no record is valid
        h.prompts.whileOpen = nullptr;
        // And the second when the split's second part cannot start.
        QCOMPARE(h.prompts.warnings.size(), 2);
        break;
    case Box::AdditionalData:
        // The carrier has to go before the tick, because here its loss is what ends the session
        // and opens the dialog.
        h.carrier.present = false;
        h.extraData.whileOpen = openForAMinute;
        h.TickFor(500);
        h.extraData.whileOpen = nullptr;
        break;
    }
    // Gives what was noted while the box was open a tick in which to take effect, as after Cancel.
    h.TickFor(500);
    QVERIFY(!h.session.Running());
    QStringList logged;
    for (int i = 0; i < h.logLines.Count(); ++i) {
        logged << h.Field(i, LogField::Duration);
    }
    QCOMPARE(logged, durations);
    if (box == Box::AdditionalData) {
        // The start was noted under the dialog at 18:00:01.5, so this minute is logged and not
        // 18:01, when the dialog closed.
        QCOMPARE(h.Field(1, LogField::Time), QStringLiteral("18:00"));
    }
}

void TestTimerSession::handOffDuringCloseDialogWaitsForNextTick() {
    Harness h({ServiceLine({{ServiceField::ServiceName, QStringLiteral("A")},
                            {ServiceField::MoreData, QStringLiteral("1")}}),
               ServiceLine({{ServiceField::ServiceName, QStringLiteral("B")},
                            {ServiceField::Id, QStringLiteral("WEB")}})});
    h.session.FillServiceIds();
    h.session.StartSession();
    h.TickFor(2000);
    // Hands the selection over in the middle of CloseSession. The session being closed must still
    // be logged under A, and the new item is taken up by the tick after it.
    h.extraData.whileOpen = [&] {
        h.session.HandOff(1);
    };
    h.session.CloseSession();
    QCOMPARE(h.Field(0, LogField::ServiceName), QStringLiteral("A"));
    QCOMPARE(h.session.State().selectedIndex, 0);
    h.TickFor(500);
    QCOMPARE(h.session.State().selectedIndex, 1);
    QCOMPARE(h.view.selected, 1);
}

// The service dialog moves lines of ServiceDefs under a running session: it stays with its own
// tariff, follows an edit of it, and when the tariff is gone is logged with it as it began.
void TestTimerSession::sessionFollowsItsTariff() {
    const QString net = ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.6000")}});
    Harness h({net});
    h.session.StartSession();
    h.TickFor(3000);

    h.serviceDefs.Add(OtherRecord); // sorts before "Net", which moves to line 1
    h.TickFor(500);
    QVERIFY(h.session.Running());
    // The session follows its record to the new line, and the moved index is not mistaken for a
    // tariff change, so nothing is logged.
    QCOMPARE(h.session.State().selectedIndex, 1);
    QCOMPARE(h.logLines.Count(), 0);

    const QString edited = ServiceLine({{ServiceField::TelecomCost, QStringLiteral("001.2000")}});
    // An edit is a delete followed by an add. No tick falls between the two, so the session finds
    // the edited record and does not take its tariff as gone.
    h.serviceDefs.Delete(1);
    h.serviceDefs.Add(edited);
    h.TickFor(500);
    QVERIFY(h.session.Running());
    QCOMPARE(h.view.costInfo, QStringLiteral("$00.08")); // 4 s at the edited 1.20 a minute

    h.serviceDefs.Delete(1);
    h.TickFor(500);
    QVERIFY(!h.session.Running());
    QVERIFY(h.prompts.errors.isEmpty());
    // No record of NET is valid: the tick's search, the recosting of the logged part and the
    // failed restart each say so.
    QCOMPARE(h.prompts.warnings, QStringList({NoValidNet, NoValidNet, NoValidNet}));
    QCOMPARE(h.logLines.Count(), 1);
    // The record no longer exists, so its name in the log can only come from what the session kept
    // of it.
    QCOMPARE(h.Field(0, LogField::ServiceName), QStringLiteral("Net"));
    // 4.5 s of ticks since the start, with the fraction dropped.
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:04"));
    QCOMPARE(h.Field(0, LogField::Data), QStringLiteral("Split Record"));
    QVERIFY(h.view.startEnabled);
    QVERIFY(!h.view.stopEnabled);
}

void TestTimerSession::emptyServiceDefsWithCarrier() {
    Harness h({});
    h.carrier.present = true;
    h.TickFor(1500);
    QVERIFY(!h.session.Running());
    QVERIFY(h.session.State().byCarrier);
    QVERIFY(h.prompts.errors.isEmpty());
    // Three ticks in 1.5 s: with the carrier present each of them tries to start anew and warns
    // once more.
    QCOMPARE(h.prompts.warnings.size(), 3);
    h.session.FillServiceIds();
    QVERIFY(h.view.ids.isEmpty());
}

// A NegDelay that is no number fails the display of every tick of a carrier session; the
// Stop button, which reads no delay, still ends and logs it.
void TestTimerSession::tickErrorGoesToErrorHandler() {
    Harness h({ServiceLine({{ServiceField::NegDelay, QStringLiteral("x")}})});
    h.carrier.present = true;
    h.session.Tick();
    h.TickFor(2000);
    // One error for each of the four ticks in 2 s; the tick that started the session adds none. An
    // error in one tick must not stop the following ones or the session.
    QCOMPARE(h.prompts.errors, QStringList(4, QStringLiteral("'x' is not a valid integer value")));
    QVERIFY(h.session.Running());
    h.session.CloseSession();
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:02"));
}

// The log file cannot be written when the carrier drops: the record stays in LogLines, the
// error is shown, and the session has ended all the same, so the next one, stopped by hand,
// is logged without the negotiation delay.
void TestTimerSession::failedSaveAtCarrierLossLeavesSoundState() {
    Harness h({ServiceLine({{ServiceField::NegDelay, QStringLiteral(" 5")}})});
    // The folder "missing" does not exist, so every attempt to create the log file in it fails.
    const QString unwritable = h.home.Path(QStringLiteral("missing/session.bvl"));
    h.log.SetLogFileName(unwritable);
    h.carrier.present = true;
    h.session.Tick();
    h.TickFor(2000);
    h.carrier.present = false;
    h.TickFor(500);
    QCOMPARE(h.prompts.errors, QStringList{QStringLiteral("Cannot create file ") + unwritable});
    QCOMPARE(h.logLines.Count(), 1);
    // 2.5 s of ticks plus the 5 s delay, with the fraction dropped.
    QCOMPARE(h.Field(0, LogField::Duration), QStringLiteral("00:00:07"));
    QVERIFY(!h.session.Running());
    QVERIFY(!h.session.State().carrierLost);
    QVERIFY(h.view.startEnabled);
    QVERIFY(!h.view.stopEnabled);
    // As many as for a session that was saved: the failed save must not skip the update at the
    // end.
    QCOMPARE(h.view.commandStateUpdates, 2);

    h.session.StartSession();
    h.TickFor(2000);
    // The same failure reaches the caller as an exception here, while inside a tick it was passed
    // to the error prompt. The record is added to LogLines before the save is tried in both cases.
    QVERIFY_THROWS_EXCEPTION(FileError, h.session.CloseSession());
    QCOMPARE(h.Field(1, LogField::Duration), QStringLiteral("00:00:02"));
    QVERIFY(h.session.State().extraOverride.isEmpty());
}

void TestTimerSession::launchedApplicationWatchedOnlyWhileIdle() {
    Harness h({ServiceLine({})});
    h.appDefs.Add(AppLine(QStringLiteral("DIAL"), QStringLiteral("dial")));
    h.launcher.LaunchApplication(QStringLiteral("DIAL"));
    h.session.StartSession();
    // The launched program is gone from now on, but while the session runs no tick may close the
    // window because of it.
    h.programs.running.clear();
    h.TickFor(2000);
    QCOMPARE(h.view.closes, 0);
    h.session.CloseSession();
    QCOMPARE(h.logLines.Count(), 1);
    // The first tick without a session notices that the program has ended and asks the view to
    // close, once.
    h.TickFor(500);
    QCOMPARE(h.view.closes, 1);

    // The watch also runs in the tick whose carrier check has just started a session.
    Harness started({ServiceLine({})});
    started.appDefs.Add(AppLine(QStringLiteral("DIAL"), QStringLiteral("dial")));
    started.launcher.LaunchApplication(QStringLiteral("DIAL"));
    // The program ends before the first tick, and the carrier is already there, so a single tick
    // has to do both: start the session and close the window.
    started.programs.running.clear();
    started.carrier.present = true;
    started.TickFor(500);
    QVERIFY(started.session.Running());
    QCOMPARE(started.view.closes, 1);
}

// No window is created: the view of the harness only records what it is told, so an application
// without GUI is enough.
QTEST_GUILESS_MAIN(TestTimerSession)
#include "test_timersession.moc"

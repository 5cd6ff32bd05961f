#pragma once

#include "log/VolumeLine.h"
#include "platform/CarrierSource.h"
#include "timing/JournalKeeping.h"
#include "timing/SessionState.h"
#include "timing/VolumeMeter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class AdditionalDataPrompt;
class Clock;
class Launcher;
class LogStore;
class RecordList;
class SessionJournal;
class TariffEngine;
class TimerView;
class UserPrompts;

// The seams the session reaches the user and the machine through.
struct SessionSeams {
    Clock& clock;
    CarrierSource& carrier;
    UserPrompts& prompts;
    AdditionalDataPrompt& extraData;
    TimerView& view;
    // Where a running session is kept so that a crash cannot lose it; nullptr keeps it nowhere.
    SessionJournal* journal = nullptr;
};

// The timer window's session state machine: started by the Start button or by the carrier,
// ended by Stop, by the loss of the carrier it was started by, by a change of the valid tariff
// (a split) or by leaving the program; every session longer than one second becomes a costed
// record of the log.
//
// Tick() is the 500 ms timer's entry point: it shows an error that ends it through the prompts'
// Error, as the program's general error handler does. The other operations are the window's
// commands; they throw BrevolantError for the window's handler to show. A tick that arrives
// while any of them (or an earlier tick) waits in a dialog only samples the carrier, so a
// session is never started or closed from inside the close of another, yet the carrier's loss
// ends a session at the tick that saw it, and a carrier that came meanwhile starts one there;
// both take effect once the dialog has closed (at the next tick, or at once after the question
// whether to close). So does a change of the record valid for the running session's id: the
// first part of the split ends at the tick that saw it. No record of the id valid any more ends
// the session as the first part of a split whose second part cannot start, whatever its line.
//
// A running session keeps the tariff it began with while the service dialog moves the lines of
// ServiceDefs: it follows its line to wherever the line now stands, and to the line of the same
// name when the dialog has changed it. When the tariff is gone, the session is costed with the
// tariff as it began, and the next tick splits it onto the record valid then. An idle
// SelectedIndex that names no line means that no record is valid.
//
// A carrier that comes while a dialog is open, also while the close of another session waits
// for its additional data, starts a session there; each one that comes and goes meanwhile is
// kept, and once the dialog has closed they are logged one after the other (a tick each), in
// the order they came, the last going on when the carrier is still there. The end of the
// program from outside logs them at once.
//
// A carrier whose connection has a service id of its own (CarrierSource::CarrierConnection) is
// timed under that id, whatever the bar shows, and the bar shows it; the bar's own choice comes
// back when that carrier goes. Several connections up is told once through the view.
//
// Where an interface's byte counters are chosen, each session's data volume is what they moved
// from its start to its end, read at each tick of a session (VolumeMeter), and is kept beside
// its record in the log's volume file; the parts of a split share the bytes at the tick that
// split them, and a session seen under a dialog counts from the tick that saw its carrier come
// to the tick that saw it go.
//
// The journal holds every session not yet safely in the log as it would be logged (see
// JournalKeeping): written when a session starts, when the carrier is seen to come or go under
// a dialog, when a session first becomes long enough to be logged and every 30 s of timing
// after that, also while a dialog is open; it is removed once every session in it has been
// logged (or found too short to log). A journal that cannot be written is told once through
// the prompts' Warning, and timing goes on.
class TimerSession {
public:
    TimerSession(const RecordList& serviceDefs, TariffEngine& tariff, LogStore& log,
                 Launcher& launcher, const SessionSeams& seams);

    const SessionState& State() const { return state_; }
    bool Running() const { return state_.running; }

    void StartSession();
    // Ends the running session and logs it; nothing when none runs.
    void CloseSession();
    // The same without asking for the additional data: the program is being ended from outside
    // (a termination signal, the desktop's logout) and nobody may be there to answer.
    void CloseSessionUnattended();
    void Tick();
    // Asks "Timer is Running - Close Anyway?"; on OK closes the session and answers true. True
    // without asking when no session runs.
    bool ConfirmCloseWhileRunning();

    // Refills ServiceName with the distinct ids of ServiceDefs in order of first appearance and
    // selects that of ServiceDefs[SelectedIndex].
    void FillServiceIds();
    // SelectedIndex := the record of id valid now; also during a session, which goes on under it.
    void ServiceNameChange(const QString& id);
    // The hand-off of a later copy: stop watching the launched application and, unless a
    // session runs, select item selectedItem (its low 16 bits, signed; -1 none) as chosen by
    // the user, then clear TimeInfo and CostInfo. Arriving while an operation waits in a
    // dialog, the selection waits for the next tick.
    void HandOff(qint32 selectedItem);
    void ClearInfo();
    // The byte counters of the interface whose data volume the sessions count; nullptr counts
    // none. Taken when the next session begins with none timed, so that a session never counts
    // two interfaces.
    void ChooseByteCounters(std::unique_ptr<ByteCounterSource> counters);

private:
    // Counts the operations in progress; a tick finds it above 0 when one waits in a dialog.
    class Busy {
    public:
        explicit Busy(int& count)
            : count_(count) {
            ++count_;
        }
        ~Busy() { --count_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        int& count_;
    };

    enum class DataQuestion { Ask, Skip };

    // A tick that saw the carrier while an operation waited in a dialog, with the bytes counted
    // until then.
    struct CarrierSeen {
        quint32 tick = 0;
        QDateTime moment;
        SessionVolume volume;
    };
    // A session of the carrier that came while an operation waited in a dialog, with the tariff
    // valid for its id when it came (empty when none was), and the connection that carried.
    struct SeenSession {
        CarrierSeen came;
        std::optional<CarrierSeen> gone;
        QString tariff;
        CarrierSource::Connection connection;
    };

    void SelectHandedOff(qint32 selectedItem);
    void TickWhileRunning();
    bool EndedByCarrierUnderBox();
    void TickWhileIdle();
    // A connection that carries under a service id of its own selects that id on the bar and
    // for the session, whatever the bar showed; false when no tariff has that id (the user has
    // been told). Several connections up is told once, until only one is up again.
    bool SelectCarrierServiceId(const CarrierSource::Connection& connection);
    void RestoreBarChoice();
    void SampleCarrierWhileBusy();
    void SampleTariffWhileBusy();
    void KeepSeenSession();
    // Begins the first of the sessions seen while a dialog was open, where the carrier came.
    void BeginSeenSession();
    // Whether a was seen before b in the running session.
    bool Before(const CarrierSeen& a, const CarrierSeen& b) const;
    // Whether a change of the valid record was seen, and before any loss of the carrier.
    bool TariffChangedFirst() const;
    // The counters chosen last, where a new session begins: never in the second part of a split,
    // which goes on counting with its session's.
    void TakeChosenCounters();
    // The present tick, with the counters read.
    CarrierSeen SeenNow();
    // The bytes counted since the program first read the counters, read now; nothing when no
    // interface is counted.
    SessionVolume ReadVolume();
    // The bytes between two readings; nothing when no interface is counted.
    std::optional<SessionVolume> VolumeBetween(const SessionVolume& from,
                                               const SessionVolume& to) const;
    // A session begun at the present tick, or at the tick that saw the carrier come, ended at
    // the tick that saw it go when that was seen too.
    void BeginSession(const std::optional<CarrierSeen>& began = std::nullopt,
                      const std::optional<CarrierSeen>& gone = std::nullopt);
    void SplitSession();
    void ShowProgress();
    // Ended at stop when given (the first part of a split), else now.
    void EndSession(DataQuestion question = DataQuestion::Ask,
                    const std::optional<CarrierSeen>& stop = std::nullopt);
    void RecordSession(DataQuestion question, const std::optional<CarrierSeen>& stopAt);
    void FinishClose();
    // The journal written again when the sessions being timed have reached the next point that
    // keeps them (see the class comment).
    void KeepJournal();
    void WriteJournal();
    // The sessions being timed or seen, as the journal keeps them.
    std::vector<JournalEntry> LiveEntries() const;
    JournalEntry EntryOf(const QString& dateText, const QString& timeText, const QDateTime& started,
                         bool byCarrier, quint32 timedMs, const QString& tariff,
                         const std::optional<SessionVolume>& volume) const;

    bool SelectionValid() const;
    QString SelectedId() const;
    // SelectedIndex := a record found in ServiceDefs.
    void Select(int serviceIndex);
    // Re-finds the running session's tariff in ServiceDefs after the lines have moved.
    void FollowSessionTariff();
    QString SessionTariff() const;
    QString StartMoment() const;

    const RecordList& serviceDefs_;
    TariffEngine& tariff_;
    LogStore& log_;
    Launcher& launcher_;
    SessionSeams seams_;
    SessionState state_;
    QStringList serviceIds_; // the items of ServiceName, as FillServiceIds made them
    int busy_ = 0;
    std::optional<qint32> pendingHandOff_;
    // The tariff line of the session as it was found, and whether it has left ServiceDefs since.
    QString sessionTariff_;
    bool tariffGone_ = false;
    QDateTime startMoment_;
    // The counters' readings: all that was counted, and where the running session began.
    std::unique_ptr<ByteCounterSource> counters_;
    std::optional<std::unique_ptr<ByteCounterSource>> chosenCounters_;
    VolumeMeter meter_;
    bool metering_ = false;
    SessionVolume startVolume_;
    JournalKeeping keeping_;
    // While an operation waited in a dialog: the running session lost its carrier, and the
    // sessions of a carrier that came while none was timed, in the order they came.
    std::optional<CarrierSeen> carrierGone_;
    std::deque<SeenSession> seenSessions_;
    // While an operation waited in a dialog, or at this tick: the valid record of the running
    // session's id changed, or none was valid any more.
    std::optional<CarrierSeen> tariffChanged_;
    bool severalConnectionsTold_ = false;
    // The bar's choice that a connection's own service id replaced, given back when the carrier
    // of that connection goes, so that the next unmapped connection is timed as the user chose.
    struct BarChoice {
        int item = -1;
        int serviceIndex = 0;
    };
    std::optional<BarChoice> barChoice_;
};

#pragma once

#include "log/LogStore.h"
#include "platform/DataLocations.h"
#include "platform/TimingLock.h"
#include "records/RecordList.h"
#include "tariff/TariffEngine.h"
#include "timing/CarrierDetection.h"
#include "timing/Launcher.h"
#include "timing/ModemSetup.h"
#include "timing/SessionJournal.h"
#include "timing/Settings.h"
#include "timing/TimerSession.h"
#include "timing/TimerViewSlot.h"

#include <QStringList>

class Clock;
class ProgramLauncher;
class UserPrompts;

// The seams of the whole core, implemented by the windows (or by tests).
struct CoreSeams {
    Clock& clock;
    UserPrompts& prompts;
    ProgramLauncher& programs;
    CarrierSourceFactory carrierSources = MakeCarrierSource;
};

// What the windows work on, handed to each at its construction.
struct CoreParts {
    Settings& settings;
    RecordList& serviceDefs;
    RecordList& appDefs;
    RecordList& logLines;
    TariffEngine& tariff;
    LogStore& log;
    TimerSession& session;
};

// What the timer window owns for the whole run: the two definition lists, the settings, the
// tariff engine, the log store with LogLines, the carrier detection, the launcher and the session,
// with the steps of the window's creation, showing and destruction that involve no widget.
//
// The window's own steps stay with the window: its position (Settings().TimeWindowTop() and
// TimeWindowLeft(default)), making itself topmost, the first-run modem dialog and help topic,
// and the hand-off of a later copy. A reason why the carrier cannot be read is told once
// through the prompts' Warning and stays in Carrier().Problem() for the modem dialog.
class ProgramCore {
public:
    ProgramCore(const DataLocations& locations, const CoreSeams& seams);

    // The timer window, made over the core, shows it from its construction to its destruction;
    // before and after, what the session tells is shown nowhere.
    void ShowOn(TimerView& view, AdditionalDataPrompt& extraData) { view_.Take(view, extraData); }
    void LeaveView() { view_.Leave(); }

    // The creation steps: the definition files (created empty when missing) loaded, the port
    // and the log file name read from the settings, then the service id of parameters[0] and
    // the application of parameters[1] (either may be missing or empty). A step that fails is
    // told through the prompts' Error and start-up goes on with the next.
    void FormCreate(const QStringList& parameters);

    // Logs the session that a run which never ended left in the journal (see
    // RecoverInterruptedSession), once the log is loaded. Only the copy that has claimed the
    // instance channel may: a later copy's journal is that of the first copy's running session.
    // A failure is told through the prompts' Error. Returns what to tell the user of the
    // recovered session, empty when none was logged.
    QString RecoverSession();

    // Whether this copy may time sessions into its log: no other running copy does, which a
    // lock held beside the log for as long as this copy uses it makes sure of (see TimingLock).
    // Told through the prompts' Error when another copy holds it. From then on every change of
    // the log's file claims the new file first, and File New, Open and Save As refuse a file
    // that another copy times into.
    bool ClaimLog();

    // The first step of every showing: true on the first run (Port 0), when Port has just
    // become 2, with the carrier detection that this machine can have (FirstRunCarrier), and
    // the window shows the modem dialog with COM2 and then help topic 77.
    bool TakeFirstRun();
    // The core's steps of every showing: ConfigurePort, TimeInfo and CostInfo cleared,
    // ServiceName refilled.
    void PrepareTimerWindow();

    // What the modem dialog opens with.
    ModemSetup CurrentModemSetup() const { return ReadModemSetup(settings_, port_); }
    // The modem dialog's OK: the chosen port, method and device or interface are used from the
    // next tick on; they reach the settings file at program end.
    void ChooseModem(const ModemSetup& chosen);

    // The destruction step: Log/Name, TimeWindow/Top and Left (the window's position, also when
    // it is hidden) and Modem/Port written, the settings saved; a failure is told through Error.
    void FormDestroy(int timerTop, int timerLeft);

    CoreParts Parts() {
        return {settings_, serviceDefs_, appDefs_, log_.Lines(), tariff_, log_, session_};
    }
    // The carrier detection as configured; the modem dialog tells why it cannot be read.
    const CarrierDetection& Carrier() const { return carrier_; }

private:
    // The carrier and the counted interface as the settings have them now.
    void ConfigurePort();

    UserPrompts& prompts_;
    TimerViewSlot view_;
    DataLocations locations_;
    Settings settings_;
    RecordList serviceDefs_{RecordList::Order::Sorted};
    RecordList appDefs_{RecordList::Order::Sorted};
    TariffEngine tariff_;
    LogStore log_;
    CarrierDetection carrier_;
    Launcher launcher_;
    SessionJournal journal_;
    TimingLock timingLock_;
    TimerSession session_;
    int port_ = 0;
};

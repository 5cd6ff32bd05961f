#include "timing/ProgramCore.h"

#include "platform/UserPrompts.h"
#include "records/AsciiCapitals.h"
#include "records/Errors.h"
#include "timing/FirstRunCarrier.h"
#include "timing/GuardedCall.h"
#include "timing/SessionRecovery.h"
#include "timing/TimerView.h"

namespace {

// A first run takes COM2 even when the modem dialog is cancelled.
constexpr int FirstRunPort = 2;

} // namespace

ProgramCore::ProgramCore(const DataLocations& locations, const CoreSeams& seams)
    : prompts_(seams.prompts)
    , locations_(locations)
    , settings_(locations_)
    , tariff_(serviceDefs_, seams.clock, seams.prompts)
    , log_(tariff_)
    , carrier_(settings_, seams.carrierSources)
    , launcher_(appDefs_, seams.programs, seams.prompts)
    // In the state folder rather than beside the log: the log's name can change while a session
    // runs (File New, Open, Save As), and it is kept in the settings only at a normal end.
    , journal_(locations_.JournalPath())
    , session_(serviceDefs_, tariff_, log_, launcher_,
               SessionSeams{seams.clock, carrier_, seams.prompts, view_, view_, &journal_}) {
    // No box: without a modem the program still times by hand, and a box at every start would
    // stand in the way of that.
    carrier_.SetProblemHandler(
        [this](const QString& problem) { view_.ShowCarrierProblem(problem); });
    log_.SetProblemHandler([this](const QString& problem) { prompts_.Warning(problem); });
}

void ProgramCore::FormCreate(const QStringList& parameters) {
    // A file that cannot be created shows itself as the load that fails next.
    locations_.EnsureDefinitionFiles();
    GuardedCall(prompts_, [this] { serviceDefs_.LoadLines(locations_.ServicesPath()); });
    GuardedCall(prompts_, [this] { appDefs_.LoadLines(locations_.AppsPath()); });
    port_ = settings_.Port();
    log_.SetLogFileName(settings_.LogName());

    const QString serviceId = parameters.value(0);
    if (!serviceId.isEmpty()) {
        GuardedCall(prompts_, [&] { session_.ServiceNameChange(AsciiCapitals(serviceId)); });
    }
    const QString appId = parameters.value(1);
    if (!appId.isEmpty()) {
        GuardedCall(prompts_, [&] { launcher_.LaunchApplication(appId); });
    }
}

bool ProgramCore::ClaimLog() {
    const auto claim = [this](const QString& path) {
        const TimingLock::Outcome outcome = timingLock_.Take(path);
        if (!outcome.taken) {
            throw FileError(
                QStringLiteral("Cannot time sessions into the log %1: another running copy of "
                               "Brevolant%2 times sessions into it")
                    .arg(path, outcome.holder > 0
                                   ? QStringLiteral(" (process %1)").arg(outcome.holder)
                                   : QString()));
        }
    };
    try {
        claim(log_.LogFileName());
    } catch (const FileError& error) {
        prompts_.Error(error.Message() +
                       QStringLiteral(".\r\nThis copy ends; the other goes on timing."));
        return false;
    }
    log_.SetFileClaim(claim);
    return true;
}

QString ProgramCore::RecoverSession() {
    QStringList notices;
    // A journal that an older version left in the data folder is taken over first: its
    // sessions began before any of the present one's.
    if (locations_.FormerJournalPath() != journal_.Path()) {
        const SessionJournal former(locations_.FormerJournalPath());
        GuardedCall(prompts_,
                    [&] { notices << RecoverInterruptedSession(former, log_, tariff_, prompts_); });
    }
    GuardedCall(prompts_,
                [&] { notices << RecoverInterruptedSession(journal_, log_, tariff_, prompts_); });
    notices.removeAll(QString());
    return notices.join(QStringLiteral("\r\n"));
}

bool ProgramCore::TakeFirstRun() {
    if (port_ != 0) {
        return false;
    }
    port_ = FirstRunPort;
    // The carrier that this machine can have, for the modem dialog that the first run shows.
    ChooseModemSetup(settings_, FirstRunCarrier(CurrentModemSetup(),
                                                LinksOfThisMachine(settings_.SysfsFolder())));
    return true;
}

void ProgramCore::ConfigurePort() {
    carrier_.ConfigurePort(port_);
    session_.ChooseByteCounters(MakeByteCounters(settings_));
}

void ProgramCore::PrepareTimerWindow() {
    ConfigurePort();
    session_.ClearInfo();
    session_.FillServiceIds();
}

void ProgramCore::ChooseModem(const ModemSetup& chosen) {
    port_ = chosen.port;
    ChooseModemSetup(settings_, chosen);
    ConfigurePort();
}

void ProgramCore::FormDestroy(int timerTop, int timerLeft) {
    settings_.SetLogName(log_.LogFileName());
    settings_.SetTimeWindowPosition(timerTop, timerLeft);
    settings_.SetPort(port_);
    GuardedCall(prompts_, [this] { settings_.Flush(); });
}

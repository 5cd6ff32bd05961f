#pragma once

#include "log/ReadLog.h"
#include "platform/Clock.h"
#include "platform/DesktopNotifier.h"
#include "platform/HandOffMessage.h"
#include "platform/ProgramLauncher.h"
#include "timing/ProgramCore.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FormFonts.h"
#include "ui/common/PrintSeam.h"
#include "ui/common/UnattendedPrompts.h"
#include "ui/help/HelpViewer.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class DataLocations;
class FollowedFiles;
class SystemFileWatch;
class BudgetWatch;
class CostCheckRun;
class InstanceChannel;
class SessionTray;
class TBudgetDlg;
class TAppDef;
class TMainForm;
class TServiceDlg;
class TStatsForm;
class TTimerForm;

// The program's windows and the core they share. Only the timer window and its core are made at
// start; the standard window, the Statistics window and the modal dialogs of the setup commands
// are made at their first use, so that nothing the timer bar does not show is built before it.
// The timer window owns the run: closing it ends the program. The fonts are found on a thread
// of their own (FontsFoundAhead) while everything else is made.
class ProgramWindows : private FontsFoundAhead {
public:
    ProgramWindows(const DataLocations& locations, const QString& programFolder);
    ~ProgramWindows();

    // The timer window's creation steps with the command line's service id and application id.
    void FormCreate(const QStringList& parameters);

    // Decides whether this copy is the first, which from then on listens for later copies and
    // takes their hand-offs: before the creation steps, whose messages would otherwise leave
    // the role open while they wait. Start() decides it when this has not.
    void ClaimRole(InstanceChannel& channel);
    // The window that this start was asked to open: in the copy that runs already, through the
    // hand-off, or in this one once its log is loaded.
    void AskWindow(HandOffWindow window) { askedWindow_ = window; }
    // The first copy listens for later copies and shows the timer window; once the window is
    // on screen it sets the program's icon, shows the tray icon, loads and totals the log, logs
    // the session that a run which never ended left in the journal and starts the tick. A later
    // copy hands the service selected in it over to the first and ends, leaving the log and the
    // journal to the first. A copy whose log another running copy times into says so and ends.
    // Returns false when this copy is to end at once.
    bool Start(InstanceChannel& channel);

    // A later copy started by the user: the window that is shown comes to the front, so that
    // the user sees the running copy took the start.
    void BringToFront();

    // The end of the program from outside (a termination signal): a running session is logged
    // without asking for its additional data, the settings are written and the program ends; no
    // message box waits for an answer. During start-up the box open then closes, the rest of the
    // start-up is left out and Ending() tells main() to end.
    void EndWithoutAsking();
    bool Ending() const { return ending_; }
    // What the program returns: 1 when this copy was refused its log, else 0.
    int ExitCode() const { return refused_ ? 1 : 0; }
    // The desktop's logout saving its applications' data: the same without the end, which the
    // desktop brings next (or not, when the logout is cancelled).
    void SaveWithoutAsking();

protected:
    // For a fixture that drives the program as a whole, made as main() makes it
    // (ProgramWindowsUnderTest): the program itself reaches its windows only through the commands
    // above.
    TTimerForm& Timer() const { return *timer_; }
    // Made, hidden, at its first use, over the log as it is then.
    TMainForm& Main();
    ProgramCore& Core() const { return *core_; }

private:
    // Follows the standard window's list, which it makes first.
    TStatsForm& Stats();
    bool StandardShown() const;
    void ShowTray();
    // Reads the log on a thread of its own, so that the bar stays responsive however long the
    // log; the steps that need the log (the standard window, a session's start) wait for it.
    void LoadLogAndTick();
    // The rest of the start-up once the log is read (nothing when there is no log file).
    void LogRead(std::optional<ReadLog> read);
    // Runs the step now once the log is read, or then.
    void AfterLogRead(std::function<void()> step);
    // From the load of the log on, what another program writes to the log, the tariffs or the
    // applications is read again.
    void FollowFiles();
    void OpenWindow(HandOffWindow window);
    // Logs a running session without asking for its additional data; no box waits from then on.
    void EndSessionWithoutAsking();
    TServiceDlg& ServiceDlg();
    TAppDef& AppDlg();
    TBudgetDlg& BudgetDlg();

    DesktopNotifier notifier_;
    UnattendedPrompts prompts_{notifier_};
    SystemClock clock_;
    DetachedProgramLauncher programs_;
    HelpViewer help_;
    std::unique_ptr<ProgramCore> core_;
    // What the windows are built over.
    CoreParts parts_;
    std::unique_ptr<TTimerForm> timer_;
    QtFileDialogs files_;
    QtPrintSeam printing_;
    // The standard window and the Statistics window, which follows the standard window's list:
    // the owner destroys the Statistics window first, whatever the order of its members.
    struct StandardWindows {
        StandardWindows() = default;
        StandardWindows(const StandardWindows&) = delete;
        StandardWindows& operator=(const StandardWindows&) = delete;
        ~StandardWindows();

        std::unique_ptr<TMainForm> main;
        std::unique_ptr<TStatsForm> stats;
    };
    StandardWindows standard_;
    QString servicesPath_;
    QString appsPath_;
    std::unique_ptr<TServiceDlg> serviceDlg_;
    std::unique_ptr<TAppDef> appDlg_;
    bool ending_ = false;
    std::optional<HandOffWindow> askedWindow_;
    bool refused_ = false;
    // Whether this copy is the first, once decided.
    std::optional<bool> first_;
    std::unique_ptr<BudgetWatch> budget_;
    std::unique_ptr<TBudgetDlg> budgetDlg_;
    // Only where the desktop has a tray.
    std::unique_ptr<SessionTray> tray_;
    // Over the loaded log, from the load on.
    std::unique_ptr<CostCheckRun> costCheck_;
    std::unique_ptr<SystemFileWatch> fileWatch_;
    std::unique_ptr<FollowedFiles> followed_;
    bool logRead_ = false;
    std::vector<std::function<void()>> afterLogRead_;
    // Last, so that the read is over before any window it reports to goes.
    std::jthread logReader_;
};

#include "ui/ProgramWindows.h"

#include "platform/DataLocations.h"
#include "platform/FileWatch.h"
#include "platform/InstanceChannel.h"
#include "platform/NetworkManagerCarrierSource.h"
#include "tariff/DateFormat.h"
#include "timing/BudgetWatch.h"
#include "timing/CostCheckRun.h"
#include "timing/FollowedFiles.h"
#include "timing/GuardedCall.h"
#include "timing/ProgramCore.h"
#include "timing/SessionEndNote.h"
#include "ui/TimerTray.h"
#include "ui/common/AfterFirstPaint.h"
#include "ui/common/ProgramIcon.h"
#include "ui/config/TAppDef.h"
#include "ui/config/TBudgetDlg.h"
#include "ui/config/TServiceDlg.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/stats/TStatsForm.h"
#include "ui/timerbar/InfoField.h"
#include "ui/timerbar/ServiceList.h"
#include "ui/timerbar/TTimerForm.h"
#include "ui/tray/SessionTray.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QListView>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QtDebug>
#include <utility>

namespace {

// A box of the start-up waits in an event loop of its own, which the program's quit does not
// reach before the program's own loop runs.
void CloseOpenDialogs() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible()) {
            dialog->reject();
        }
    }
}

} // namespace

ProgramWindows::ProgramWindows(const DataLocations& locations, const QString& programFolder)
    : help_(LocateHelp(programFolder))
    , core_(std::make_unique<ProgramCore>(
          locations, CoreSeams{clock_, prompts_, programs_,
                               WithNetworkManager(MakeNetworkManagerCarrierSource)}))
    , parts_(core_->Parts())
    , timer_(std::make_unique<TTimerForm>(
          *core_,
          TimerWindowPeers{
              .showStandardWindow = [this] { AfterLogRead([this] { Main().show(); }); },
              .showStandardMinimized = [this] { AfterLogRead([this] { Main().showMinimized(); }); },
              .updateCommandStates =
                  [this] {
                      if (standard_.main) {
                          standard_.main->UpdateCommandStates();
                      }
                  },
              .budgetLevel =
                  [this](const QString& id, qint64 cost, qint64 seconds, quint64 bytes) {
                      return budget_->Update(id, cost, seconds, bytes);
                  },
              .showServiceDialog = [this] { ServiceDlg().exec(); },
          },
          prompts_, help_))
    , files_(nullptr)
    , printing_(nullptr)
    , servicesPath_(locations.ServicesPath())
    , appsPath_(locations.AppsPath()) {
    // The report and the service listing print to a file beside the log unless the user chose
    // another file.
    printing_.SetFileFolder([this] { return FolderOf(parts_.log.LogFileName()); });
    budget_ = std::make_unique<BudgetWatch>(parts_.logLines, parts_.serviceDefs, parts_.settings,
                                            clock_, notifier_, &parts_.log.Volumes());
    QObject::connect(timer_.get(), &TTimerForm::RecordLogged, timer_.get(),
                     [this](const QString& record) {
                         if (parts_.settings.NotifySessionEnd()) {
                             const SessionEndNote note = SessionEndNoteOf(record);
                             notifier_.Notify(note.summary, note.body);
                         }
                     });
}

ProgramWindows::~ProgramWindows() = default;

ProgramWindows::StandardWindows::~StandardWindows() {
    stats.reset();
}

TMainForm& ProgramWindows::Main() {
    if (!standard_.main) {
        TTimerForm* timer = timer_.get();
        TimerSession& session = parts_.session;
        MainFormLinks links{
            .running = [&session] { return session.Running(); },
            .confirmCloseWhileRunning = [&session] { return session.ConfirmCloseWhileRunning(); },
            .showTimerWindow =
                [timer] {
                    timer->show();
                    timer->raise();
                    timer->activateWindow();
                },
            .closeTimerWindow = [timer] { timer->close(); },
            .showServiceDialog = [this] { ServiceDlg().exec(); },
            .showAppDialog = [this] { AppDlg().exec(); },
            .showModemDialog = [timer] { timer->ShowModemDialog(); },
            .showBudgetDialog = [this] { BudgetDlg().exec(); },
            .showStatistics = [this] { OpenWindow(HandOffWindow::Statistics); },
            .logFileChosen =
                [this] {
                    if (followed_) {
                        followed_->FollowLogName();
                    }
                },
        };
        standard_.main =
            std::make_unique<TMainForm>(parts_.log, parts_.tariff, parts_.settings, prompts_, help_,
                                        DialogSeams{files_, printing_}, links);
        standard_.main->FormCreate();
        // Told at the tick from what the bar shows, so that it costs no pass over the log.
        QObject::connect(timer, &TTimerForm::InfoChanged, standard_.main.get(), [this, timer] {
            standard_.main->ShowSessionStatus(parts_.session.Running(),
                                              timer->ServiceName()->SelectedText(),
                                              timer->TimeInfo()->text(), timer->CostInfo()->text());
        });
        // The list shows the log as it is now: loaded, and with the sessions logged since.
        GuardedCall(prompts_, [this] { standard_.main->UpdateCommandStates(); });
    }
    return *standard_.main;
}

TStatsForm& ProgramWindows::Stats() {
    if (!standard_.stats) {
        TMainForm& main = Main();
        standard_.stats = std::make_unique<TStatsForm>(
            StatsSources{parts_.log, parts_.serviceDefs, *main.LogList().model(),
                         *main.LogList().selectionModel(), clock_},
            files_, prompts_, help_);
    }
    return *standard_.stats;
}

bool ProgramWindows::StandardShown() const {
    return standard_.main && standard_.main->isVisible();
}

TServiceDlg& ProgramWindows::ServiceDlg() {
    if (!serviceDlg_) {
        // Its listing prints on the standard window's printer, set up there or here alike.
        serviceDlg_ = std::make_unique<TServiceDlg>(parts_.serviceDefs, servicesPath_, prompts_,
                                                    help_, Main().Printer(), printing_, clock_);
    }
    return *serviceDlg_;
}

TAppDef& ProgramWindows::AppDlg() {
    if (!appDlg_) {
        appDlg_ = std::make_unique<TAppDef>(parts_.appDefs, appsPath_, prompts_, help_, files_);
    }
    return *appDlg_;
}

TBudgetDlg& ProgramWindows::BudgetDlg() {
    if (!budgetDlg_) {
        budgetDlg_ =
            std::make_unique<TBudgetDlg>(parts_.settings, parts_.serviceDefs, prompts_, help_);
    }
    return *budgetDlg_;
}

void ProgramWindows::FormCreate(const QStringList& parameters) {
    timer_->FormCreate(parameters);
}

void ProgramWindows::ClaimRole(InstanceChannel& channel) {
    if (first_) {
        return;
    }
    first_ = channel.Claim();
    // Only the lock on the log then keeps two copies from timing the same sessions.
    if (*first_ && !channel.IsFirst()) {
        qWarning().noquote() << QStringLiteral(
            "Cannot tell whether another copy of Brevolant runs: the hand-off between copies "
            "cannot be had, so a later copy cannot hand over to this one.");
    }
    if (*first_) {
        QObject::connect(&channel, &InstanceChannel::HandOffReceived, timer_.get(),
                         [this](qint32 selectedItem) {
                             parts_.session.HandOff(selectedItem);
                             BringToFront();
                         });
        QObject::connect(&channel, &InstanceChannel::WindowAsked, timer_.get(),
                         [this](HandOffWindow window) { OpenWindow(window); });
    }
}

bool ProgramWindows::Start(InstanceChannel& channel) {
    ClaimRole(channel);
    if (!*first_) {
        // A later copy: its start-up is done; it names its service to the first copy and ends,
        // writing its settings as every end does.
        core_->PrepareTimerWindow();
        if (askedWindow_) {
            channel.AskWindow(*askedWindow_);
        } else {
            channel.HandOff(timer_->SelectedServiceItem());
        }
        timer_->close();
        return false;
    }
    // Without a hand-off (none could be had), or with another data folder naming the same log,
    // another copy may time the same sessions into it: only one copy may.
    if (!core_->ClaimLog()) {
        refused_ = true;
        if (!ending_) {
            timer_->close();
        }
        return false;
    }
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, timer_.get(),
                     [this](QSessionManager&) { SaveWithoutAsking(); });
    // A quit that no window of ours asked for (the desktop's) closes the timer window too: a
    // session still running is then logged without a question.
    QObject::connect(timer_.get(), &TTimerForm::RunEnding, timer_.get(),
                     [this] { EndSessionWithoutAsking(); });
    if (ending_) {
        return false;
    }
    // The bar shows at once, however long the log takes to read after it.
    timer_->show();
    // A timer window that is never painted (on a desktop that is not shown) gets its log and its
    // tick all the same.
    AfterFirstPaint(*timer_, LatestFirstPaintMs, [this] {
        // Looked up in the desktop's icon theme, which takes a while: the taskbar and the
        // window list have it a moment after the bar.
        QApplication::setWindowIcon(ProgramIcon());
        ShowTray();
        LoadLogAndTick();
    });
    return true;
}

// Asking the desktop for its tray takes a while, so the bar shows first.
void ProgramWindows::ShowTray() {
    if (ending_ || !QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    TTimerForm* timer = timer_.get();
    tray_ = TrayOverTimer(
        *timer_, SessionTrayLinks{
                     .running = [this] { return parts_.session.Running(); },
                     .monthTotal = [this] { return budget_->CalendarMonth().GrandTotal(); },
                     .showTimerWindow =
                         [this, timer] {
                             // One of the two windows is shown at a time, as Timer Mode
                             // and the timer bar's switch keep it.
                             if (StandardShown()) {
                                 standard_.main->Actions().timerMode->trigger();
                             }
                             timer->show();
                             timer->raise();
                             timer->activateWindow();
                         },
                     .showStandardWindow = [this] { OpenWindow(HandOffWindow::Standard); },
                 });
}

void ProgramWindows::LoadLogAndTick() {
    if (ending_) {
        return;
    }
    const QString path = parts_.log.LogFileName();
    if (!QFileInfo::exists(path)) {
        LogRead(std::nullopt);
        return;
    }
    // Read here first, as the read on its thread reads it too: its first reading fills it in.
    DateFormat::Current();
    parts_.log.ExpectReadLog();
    timer_->StartButton()->setEnabled(false);
    TTimerForm* context = timer_.get();
    logReader_ = std::jthread([this, path, context] {
        auto read = std::make_shared<ReadLog>(ReadLogFile(path, ReadTotals::WithTheRead));
        QMetaObject::invokeMethod(
            context, [this, read] { LogRead(std::move(*read)); }, Qt::QueuedConnection);
    });
}

void ProgramWindows::AfterLogRead(std::function<void()> step) {
    if (logRead_) {
        step();
        return;
    }
    afterLogRead_.push_back(std::move(step));
}

void ProgramWindows::LogRead(std::optional<ReadLog> read) {
    if (ending_) {
        return;
    }
    if (read) {
        GuardedCall(prompts_, [this, &read] { parts_.log.TakeReadLog(std::move(*read)); });
    }
    logRead_ = true;
    timer_->StartButton()->setEnabled(!parts_.session.Running());
    // The recovered record reaches the list through the log's observer.
    const QString recovered = core_->RecoverSession();
    costCheck_ = std::make_unique<CostCheckRun>(parts_.log);
    FollowFiles();
    if (ending_) {
        return;
    }
    // Totalled behind the bar too: by the standard window when it has been made, otherwise for
    // its first opening, so that this does not wait for a pass over the log.
    GuardedCall(prompts_, [this] {
        if (standard_.main) {
            standard_.main->UpdateCommandStates();
        } else {
            parts_.log.WholeLogTotals();
        }
    });
    // A session's end is logged into the loaded log, so the tick waits for it.
    timer_->StartTicking();
    if (askedWindow_) {
        OpenWindow(*askedWindow_);
    }
    for (const std::function<void()>& step : std::exchange(afterLogRead_, {})) {
        step();
    }
    // Told once the tick runs, so that a session that begins meanwhile is timed.
    if (!recovered.isEmpty()) {
        prompts_.Warning(recovered);
    }
    // A native Wayland client can neither place its window nor keep it above others; said once.
    if (QGuiApplication::platformName() == u"wayland" && !parts_.settings.CompositorNoticeShown()) {
        parts_.settings.SetCompositorNoticeShown();
        prompts_.Warning(QStringLiteral(
            "This desktop runs Brevolant as a Wayland program: the desktop decides where the "
            "timer bar opens and whether it stays above other windows, and the bar's position is "
            "not kept. Drag the bar by its grip to move it."));
    }
}

void ProgramWindows::FollowFiles() {
    fileWatch_ = std::make_unique<SystemFileWatch>();
    FollowedFilesLinks links{
        .mayReload = [] { return QApplication::activeModalWidget() == nullptr; },
        .reloadLog =
            [this] {
                if (standard_.main) {
                    standard_.main->ReloadLog();
                } else {
                    parts_.log.ReloadLog();
                }
            },
        // The bar lists the ids as the tariffs now have them; a running session follows its
        // tariff at the next tick.
        .tariffsReloaded = [this] { parts_.session.FillServiceIds(); },
    };
    followed_ =
        std::make_unique<FollowedFiles>(*fileWatch_, parts_.log, parts_.serviceDefs, servicesPath_,
                                        parts_.appDefs, appsPath_, prompts_, links);
}

// As the tray and the standard window's commands open them: one of the bar and the standard
// window is shown at a time.
void ProgramWindows::OpenWindow(HandOffWindow window) {
    if (!logRead_) {
        AfterLogRead([this, window] { OpenWindow(window); });
        return;
    }
    if (window == HandOffWindow::Statistics) {
        TStatsForm& stats = Stats();
        stats.showNormal();
        stats.raise();
        stats.activateWindow();
        return;
    }
    timer_->hide();
    TMainForm& main = Main();
    main.showNormal();
    main.raise();
    main.activateWindow();
}

void ProgramWindows::BringToFront() {
    // One of the two windows is shown; the standard window may be minimized.
    QWidget* shown = StandardShown() ? static_cast<QWidget*>(standard_.main.get()) : timer_.get();
    if (shown->isMinimized()) {
        shown->showNormal();
    }
    shown->raise();
    shown->activateWindow();
}

// The end runs one way: the session, then the standard window, which hands its settings on and
// closes the timer window, whose end writes the settings file and quits. Nothing that fails on
// the way keeps the program from ending: it is told on the standard error and in a note of the
// desktop, which waits for nobody.
void ProgramWindows::EndWithoutAsking() {
    ending_ = true;
    EndSessionWithoutAsking();
    if (StandardShown()) {
        standard_.main->CloseWithoutAsking();
    } else {
        timer_->close();
    }
    CloseOpenDialogs();
}

void ProgramWindows::SaveWithoutAsking() {
    EndSessionWithoutAsking();
    const QPoint kept = timer_->KeptPlace();
    core_->FormDestroy(kept.y(), kept.x());
    prompts_.SetUnattended(false);
}

void ProgramWindows::EndSessionWithoutAsking() {
    prompts_.SetUnattended(true);
    GuardedCall(prompts_, [this] { parts_.session.CloseSessionUnattended(); });
}

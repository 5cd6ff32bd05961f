#pragma once

#include "timing/AdditionalDataPrompt.h"
#include "timing/BudgetWatch.h"
#include "timing/TimerView.h"
#include "ui/common/ChosenGeometry.h"
#include "ui/timerbar/TimerGlyph.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Dragger;
class HelpSystem;
class InfoField;
class ProgramCore;
class ServiceList;
class QTimer;
class QToolButton;
class TExtraData;
class TModemDlg;
class TimerSession;
class UserPrompts;

// What the timer window asks of the other windows.
struct TimerWindowPeers {
    std::function<void()> showStandardWindow;
    std::function<void()> showStandardMinimized;
    std::function<void()> updateCommandStates;
    // The month's budget level with the running session of an id at its cost (hundredths) and
    // length so far; left empty, no budget is watched.
    std::function<BudgetLevel(const QString& id, qint64 cost, qint64 seconds, quint64 bytes)>
        budgetLevel;
    // The service dialog, offered when Start finds no tariff to time with.
    std::function<void()> showServiceDialog;
};

// The timer window: the small borderless bar that stays above all other windows, shows the
// chosen service id, the elapsed time and the cost of the running session, and whose 500 ms tick
// drives everything that happens without the user. It is the program's main window: closing it
// ends the program.
class TTimerForm final : public QWidget, public TimerView, public AdditionalDataPrompt {
    Q_OBJECT

public:
    // Shows the core from here on: the core's view is this window until it is destroyed.
    TTimerForm(ProgramCore& core, TimerWindowPeers peers, UserPrompts& prompts, HelpSystem& help,
               QWidget* parent = nullptr);
    ~TTimerForm() override;

    // The window's creation steps: its position from the settings, then the core's.
    void FormCreate(const QStringList& parameters);
    void StartTicking();

    // The index of the selected service id, the hand-off's content; -1 when none is selected.
    int SelectedServiceItem() const;
    // The modem port dialog, from here at the first run and from the standard window.
    void ShowModemDialog();
    // Where the bar is to be stored: where the user put it, wherever this screen shows it.
    QPoint KeptPlace() const;

    // Shown for the first time, the bar is mapped at its designed size before a font is loaded:
    // the desktop maps it while the system's fonts are still being found, and the fields are
    // fitted to their text before the first paint.
    void setVisible(bool visible) override;

    // TimerView
    void SetTimeInfo(const QString& text) override;
    void SetCostInfo(const QString& text) override;
    void SetStartEnabled(bool enabled) override;
    void SetStopEnabled(bool enabled) override;
    void SetServiceIds(const QStringList& ids, int selected) override;
    void ShowCarrierProblem(const QString& problem) override;
    void ShowCarrierNotice(const QString& notice) override;
    void SelectServiceId(int index) override;
    void UpdateCommandStates() override;
    bool IsTimerVisible() const override;
    void CloseTimerWindow() override;
    void SessionVolumeChanged(const SessionVolume& volume) override;
    void SessionCostChanged(qint64 cost, qint64 seconds) override;
    void SessionLogged(const QString& record) override;

    // AdditionalDataPrompt
    QString AskAdditionalData() override;

    QToolButton* StartButton() const { return startButton_; }
    QToolButton* StopButton() const { return stopButton_; }
    ServiceList* ServiceName() const { return serviceName_; }
    InfoField* TimeInfo() const { return timeInfo_; }
    InfoField* CostInfo() const { return costInfo_; }
    // The running session's cost so far in hundredths, 0 while the cost field is empty.
    qint64 RunningCost() const { return runningCost_; }
    // The running session's bytes so far, where its interface is counted.
    const std::optional<SessionVolume>& RunningVolume() const { return runningVolume_; }
    void Timer1Timer();
    // Exit Program: asks "Timer is Running - Close Anyway?" first when a session runs.
    void ExitProgClick();

signals:
    // TimeInfo, CostInfo or the Start and Stop states have changed.
    void InfoChanged();
    void RecordLogged(const QString& record);
    // The window is closing and the run ends with it, also when the desktop's quit closed it.
    void RunEnding();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* MakeButton(int x, const QString& tooltip, TimerGlyph glyph);
    void ShowGlyphs();
    void LayOutInfo();
    void PlaceInfo(int serviceWidth, int timeWidth, int costWidth);
    void FormShow();
    void StartButtonClick();
    void StayOnScreen();
    void WatchScreens();
    void ExitButtonClick();
    void MimimizeButtonClick();
    int DefaultLeft() const;
    TimerSession& Session() const;
    TModemDlg& ModemDlg();
    TExtraData& ExtraDlg();

    UserPrompts& prompts_;
    HelpSystem& help_;
    ProgramCore& core_;
    TimerWindowPeers peers_;
    // Made at their first use, so that the bar shows without waiting for them.
    std::unique_ptr<TModemDlg> modemDlg_;
    std::unique_ptr<TExtraData> extraDlg_;
    std::vector<std::pair<QToolButton*, TimerGlyph>> glyphs_;
    QToolButton* startButton_;
    QToolButton* stopButton_;
    ServiceList* serviceName_;
    Dragger* dragger_;
    InfoField* timeInfo_;
    InfoField* costInfo_;
    QToolButton* minimize_;
    QTimer* timer1_;
    qint64 runningCost_ = 0;
    std::optional<SessionVolume> runningVolume_;
    bool fittedToText_ = false;
    ChosenGeometry place_;
};

/*
 * Builds the tray as a second face of the timer bar: its texts and states are read from the bar
 * when asked for, and its commands press the bar's own buttons.
 */
#include "ui/TimerTray.h"

#include "ui/timerbar/InfoField.h"
#include "ui/timerbar/ServiceList.h"
#include "ui/timerbar/TTimerForm.h"

#include <QToolButton>

// The callbacks keep the bar's address, so the bar must outlive the returned tray.
std::unique_ptr<SessionTray> TrayOverTimer(TTimerForm& timer, SessionTrayLinks links) {
    TTimerForm* bar = &timer;
    SessionTraySession session;
    session.shown = [bar] {
        return SessionTrayShown{.id = bar->ServiceName()->SelectedText(),
                                .time = bar->TimeInfo()->text(),
                                .cost = bar->CostInfo()->text(),
                                .runningCost = bar->RunningCost(),
                                .mayStart = bar->StartButton()->isEnabled(),
                                .mayStop = bar->StopButton()->isEnabled(),
                                .volume = bar->RunningVolume()};
    };
    // A click on a disabled button does nothing, so a start from the tray is ignored whenever the
    // bar refuses one.
    session.startTiming = [bar] {
        bar->StartButton()->click();
    };
    session.stopTiming = [bar] {
        bar->StopButton()->click();
    };
    session.exitProgram = [bar] {
        bar->ExitProgClick();
    };
    auto tray = std::make_unique<SessionTray>(std::move(session), std::move(links));
    // With the tray as receiver, Qt ends the connection when the tray is destroyed.
    QObject::connect(bar, &TTimerForm::InfoChanged, tray.get(), &SessionTray::Refresh);
    return tray;
}

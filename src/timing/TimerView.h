#pragma once

#include "log/VolumeLine.h"

#include <QString>
#include <QStringList>

// What the session asks of the timer window (and, through UpdateCommandStates, of the main
// window). The timer window implements it; the core touches no widget.
class TimerView {
public:
    virtual ~TimerView() = default;
    virtual void SetTimeInfo(const QString& text) = 0;
    virtual void SetCostInfo(const QString& text) = 0;
    virtual void SetStartEnabled(bool enabled) = 0;
    virtual void SetStopEnabled(bool enabled) = 0;
    // Refills ServiceName with the ids and selects item selected (-1: none).
    virtual void SetServiceIds(const QStringList& ids, int selected) = 0;
    // Selects item index of ServiceName (-1: none) without running its change action.
    virtual void SelectServiceId(int index) = 0;
    // The main window's record commands follow Running.
    virtual void UpdateCommandStates() = 0;
    virtual bool IsTimerVisible() const = 0;
    // Closes the timer window without asking, which ends the program.
    virtual void CloseTimerWindow() = 0;
    // The running session's cost so far in hundredths and its shown length in seconds, told
    // after the cost text.
    virtual void SessionCostChanged(qint64 cost, qint64 seconds) {
        Q_UNUSED(cost);
        Q_UNUSED(seconds);
    }
    // The running session's data volume so far, told before its cost where its interface is
    // counted.
    virtual void SessionVolumeChanged(const SessionVolume& volume) { Q_UNUSED(volume); }
    // A finished session has been logged as this record, costed and saved.
    virtual void SessionLogged(const QString& record) { Q_UNUSED(record); }
    // Why the carrier cannot be read, told when it arises or changes, and empty once it reads
    // again. It is shown where it does not stop a user who times by hand.
    virtual void ShowCarrierProblem(const QString& problem) { Q_UNUSED(problem); }
    // Something about the carrier the user should know once, that stops nothing.
    virtual void ShowCarrierNotice(const QString& notice) { Q_UNUSED(notice); }
};

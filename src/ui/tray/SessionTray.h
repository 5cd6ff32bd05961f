#pragma once

#include "log/VolumeLine.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

// What the tray icon's tooltip says: the running session's id, time and cost, and its bytes so
// far when they are counted, or that none runs, and what the calendar month has cost so far
// (with the running session).
QString SessionTrayToolTip(bool running, const QString& id, const QString& time,
                           const QString& cost, const QString& monthTotal,
                           const std::optional<SessionVolume>& volume = std::nullopt);

// What the tray shows of the session, as the timer bar shows it.
struct SessionTrayShown {
    QString id;
    QString time;
    QString cost;
    // The running session's cost so far, hundredths.
    qint64 runningCost = 0;
    bool mayStart = false;
    bool mayStop = false;
    // The running session's bytes so far, where its interface's counters are read.
    std::optional<SessionVolume> volume;
};

// What the tray shows of the session and what it may do to it, wired where the windows are
// assembled.
struct SessionTraySession {
    std::function<SessionTrayShown()> shown;
    std::function<void()> startTiming;
    std::function<void()> stopTiming;
    std::function<void()> exitProgram;
};

// What the tray asks of the rest of the program.
struct SessionTrayLinks {
    std::function<bool()> running;
    // The month's total so far, hundredths, without the running session.
    std::function<qint64()> monthTotal;
    std::function<void()> showTimerWindow;
    std::function<void()> showStandardWindow;
};

// The running session in the desktop's tray: a tooltip with its time and cost and the month's
// total, and a menu to start and stop timing, show either window and end the program. Made only
// where the desktop has a tray.
class SessionTray final : public QObject {
    Q_OBJECT

public:
    SessionTray(SessionTraySession session, SessionTrayLinks links, QObject* parent = nullptr);
    ~SessionTray() override;

    QSystemTrayIcon& Icon() const { return *icon_; }
    QAction* StartAction() const { return start_; }
    QAction* StopAction() const { return stop_; }
    // The tooltip and the commands' states, from what the session shows now.
    void Refresh();

private:
    SessionTraySession session_;
    SessionTrayLinks links_;
    QMenu* menu_;
    QSystemTrayIcon* icon_;
    QAction* start_;
    QAction* stop_;
};

#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class TTimerForm;

// What the tray icon's tooltip says: the running session's id, time and cost, or that none
// runs, and what the calendar month has cost so far (with the running session).
QString SessionTrayToolTip(bool running, const QString& id, const QString& time,
                           const QString& cost, const QString& monthTotal);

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
    SessionTray(TTimerForm& timer, SessionTrayLinks links, QObject* parent = nullptr);
    ~SessionTray() override;

    QSystemTrayIcon& Icon() const { return *icon_; }
    QAction* StartAction() const { return start_; }
    QAction* StopAction() const { return stop_; }
    // The tooltip and the commands' states, from the timer window's fields.
    void Refresh();

private:
    TTimerForm& timer_;
    SessionTrayLinks links_;
    QMenu* menu_;
    QSystemTrayIcon* icon_;
    QAction* start_;
    QAction* stop_;
};

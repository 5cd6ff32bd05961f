#include "ui/tray/SessionTray.h"

#include "log/RowsVolume.h"
#include "tariff/TextConversions.h"
#include "ui/common/ProgramTitle.h"
#include "ui/common/ToolIcon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

QString SessionTrayToolTip(bool running, const QString& id, const QString& time,
                           const QString& cost, const QString& monthTotal,
                           const std::optional<SessionVolume>& volume) {
    QString session = running
                          ? id + QStringLiteral(" online: ") + time + QStringLiteral(", ") + cost
                          : QStringLiteral("Not timing");
    if (running && volume) {
        session += u'\n' + ReceivedSentText(*volume);
    }
    return ProgramTitle() + u'\n' + session + QStringLiteral("\nThis month: ") + monthTotal;
}

SessionTray::SessionTray(SessionTraySession session, SessionTrayLinks links, QObject* parent)
    : QObject(parent)
    , session_(std::move(session))
    , links_(std::move(links))
    , menu_(new QMenu)
    , icon_(new QSystemTrayIcon(ToolIcon(QStringLiteral("chronometer")), this)) {
    start_ =
        menu_->addAction(QStringLiteral("&Start Timing"), this, [this] { session_.startTiming(); });
    stop_ =
        menu_->addAction(QStringLiteral("S&top Timing"), this, [this] { session_.stopTiming(); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Show the &Timer Bar"), this,
                     [this] { links_.showTimerWindow(); });
    menu_->addAction(QStringLiteral("Show the Standard &Window"), this,
                     [this] { links_.showStandardWindow(); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("E&xit Program"), this, [this] { session_.exitProgram(); });
    icon_->setContextMenu(menu_);
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger) {
                    links_.showTimerWindow();
                }
            });
    Refresh();
    icon_->show();
}

SessionTray::~SessionTray() {
    // The icon does not take ownership of its context menu, and the menu was made without a
    // parent.
    delete menu_;
}

void SessionTray::Refresh() {
    const bool running = links_.running();
    const SessionTrayShown shown = session_.shown();
    const qint64 month = links_.monthTotal() + (running ? shown.runningCost : 0);
    icon_->setToolTip(SessionTrayToolTip(running, shown.id, shown.time, shown.cost,
                                         MoneyText(month), shown.volume));
    start_->setEnabled(shown.mayStart);
    stop_->setEnabled(shown.mayStop);
}

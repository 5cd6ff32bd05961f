#include "ui/tray/SessionTray.h"

#include "tariff/TextConversions.h"
#include "ui/common/ProgramTitle.h"
#include "ui/common/ToolIcon.h"
#include "ui/timerbar/InfoField.h"
#include "ui/timerbar/ServiceList.h"
#include "ui/timerbar/TTimerForm.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QToolButton>

QString SessionTrayToolTip(bool running, const QString& id, const QString& time,
                           const QString& cost, const QString& monthTotal) {
    const QString session =
        running ? id + QStringLiteral(" online: ") + time + QStringLiteral(", ") + cost
                : QStringLiteral("Not timing");
    return ProgramTitle() + u'\n' + session + QStringLiteral("\nThis month: ") + monthTotal;
}

SessionTray::SessionTray(TTimerForm& timer, SessionTrayLinks links, QObject* parent)
    : QObject(parent)
    , timer_(timer)
    , links_(std::move(links))
    , menu_(new QMenu)
    , icon_(new QSystemTrayIcon(ToolIcon(QStringLiteral("chronometer")), this)) {
    start_ = menu_->addAction(QStringLiteral("&Start Timing"), &timer_,
                              [this] { timer_.StartButton()->click(); });
    stop_ = menu_->addAction(QStringLiteral("S&top Timing"), &timer_,
                             [this] { timer_.StopButton()->click(); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Show the &Timer Bar"), this,
                     [this] { links_.showTimerWindow(); });
    menu_->addAction(QStringLiteral("Show the Standard &Window"), this,
                     [this] { links_.showStandardWindow(); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("E&xit Program"), &timer_, [this] { timer_.ExitProgClick(); });
    icon_->setContextMenu(menu_);
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger) {
                    links_.showTimerWindow();
                }
            });
    connect(&timer_, &TTimerForm::InfoChanged, this, &SessionTray::Refresh);
    Refresh();
    icon_->show();
}

SessionTray::~SessionTray() {
    delete menu_;
}

void SessionTray::Refresh() {
    const bool running = links_.running();
    const QString cost = timer_.CostInfo()->text();
    const qint64 month = links_.monthTotal() + (running ? timer_.RunningCost() : 0);
    icon_->setToolTip(SessionTrayToolTip(running, timer_.ServiceName()->SelectedText(),
                                         timer_.TimeInfo()->text(), cost, MoneyText(month)));
    start_->setEnabled(timer_.StartButton()->isEnabled());
    stop_->setEnabled(timer_.StopButton()->isEnabled());
}

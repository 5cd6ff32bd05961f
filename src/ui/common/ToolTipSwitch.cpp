/*
 * An event filter on the application object sees events before their receivers do, so this one
 * object can swallow tooltip requests for all windows.
 */
#include "ui/common/ToolTipSwitch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolTip>

ToolTipSwitch::ToolTipSwitch(QObject* parent)
    : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

ToolTipSwitch::~ToolTipSwitch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void ToolTipSwitch::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) {
        // Filtering stops only new requests, so a tip already showing is taken down here.
        QToolTip::hideText();
    }
}

bool ToolTipSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (!enabled_ && event->type() == QEvent::ToolTip) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

/*
 * Routes each prompt by one flag: while it is set, messages are logged and nothing waits for a
 * user; otherwise the message boxes take over.
 */
#include "ui/common/UnattendedPrompts.h"

#include "platform/Notifier.h"

#include <QtDebug>

void UnattendedPrompts::Warning(const QString& text) {
    if (unattended_) {
        qWarning().noquote() << text;
        return;
    }
    boxes_.Warning(text);
}

void UnattendedPrompts::Error(const QString& text) {
    if (unattended_) {
        qCritical().noquote() << text;
        notifier_.Notify(QStringLiteral("Brevolant was ended from outside"), text);
        return;
    }
    boxes_.Error(text);
}

bool UnattendedPrompts::Confirm(const QString& text) {
    if (unattended_) {
        // The log keeps the question with its answer, as the caller goes on as if the user had
        // agreed.
        qInfo().noquote() << text << "OK";
        return true;
    }
    return boxes_.Confirm(text);
}

void UnattendedPrompts::Beep() {
    if (!unattended_) {
        boxes_.Beep();
    }
}

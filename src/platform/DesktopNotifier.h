#pragma once

#include "platform/Notifier.h"

// The desktop's notifications (org.freedesktop.Notifications on the session bus). The call is
// sent without waiting for an answer, so a missing bus or notification service costs nothing
// and shows nothing.
class DesktopNotifier final : public Notifier {
public:
    void Notify(const QString& summary, const QString& body) override;
};

#pragma once

#include "platform/Notifier.h"

#include <QString>
#include <QStringList>

// Keeps every desktop notification as "summary | body".
class RecordingNotifier final : public Notifier {
public:
    void Notify(const QString& summary, const QString& body) override {
        notes.append(summary + u" | " + body);
    }
    QStringList notes;
};

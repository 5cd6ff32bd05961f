#pragma once

#include <QString>

// Short notes to the user outside the program's windows, such as the desktop's notifications.
// Telling is best effort: where nothing can show a note, it is dropped without an error.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void Notify(const QString& summary, const QString& body) = 0;
};

#pragma once

#include <QString>

// The program's title, shown by the timer window and on the message boxes. It is not set as the
// application's display name, which the desktop would append to every window's own caption.
inline QString ProgramTitle() {
    return QStringLiteral("Brevolant");
}

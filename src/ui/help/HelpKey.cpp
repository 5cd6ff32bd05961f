/*
 * Ties a window-wide help shortcut to the window as its child, so both go together, while help
 * must outlive them.
 */
#include "ui/help/HelpKey.h"

#include "platform/HelpSystem.h"

#include <QShortcut>
#include <QWidget>

void InstallHelpKey(QWidget* window, HelpSystem& help, int context) {
    auto* shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [&help, context] { help.ShowContext(context); });
}

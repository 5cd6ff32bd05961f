#include "ui/help/HelpKey.h"

#include "platform/HelpSystem.h"

#include <QShortcut>
#include <QWidget>

namespace {

QShortcut* HelpShortcut(QWidget* window) {
    auto* shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}

} // namespace

void InstallHelpKey(QWidget* window, HelpSystem& help, int context) {
    QObject::connect(HelpShortcut(window), &QShortcut::activated, window,
                     [&help, context] { help.ShowContext(context); });
}

void InstallContentsHelpKey(QWidget* window, HelpSystem& help) {
    QObject::connect(HelpShortcut(window), &QShortcut::activated, window,
                     [&help] { help.ShowContents(); });
}

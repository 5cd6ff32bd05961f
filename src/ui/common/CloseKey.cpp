/*
 * Ties Ctrl+W to a window's close(), whichever of its controls has the focus.
 */
#include "ui/common/CloseKey.h"

#include <QShortcut>
#include <QWidget>

void InstallCloseKey(QWidget* window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

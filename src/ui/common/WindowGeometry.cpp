/*
 * Keeps windows within a screen's free area by rectangle arithmetic: one function for a stored
 * place, one for a centred one and one for a wanted size.
 */
#include "ui/common/WindowGeometry.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect ClampToScreen(const QRect& stored, const QRect& available) {
    if (available.isEmpty()) {
        return stored;
    }
    const int width = std::clamp(stored.width(), 1, available.width());
    const int height = std::clamp(stored.height(), 1, available.height());
    // The size is clamped first, so the upper bound does not fall below the lower. right() is the
    // last pixel inside, hence the + 1: in an area 1920 wide from 0, a window 800 wide stored at
    // 2500 moves to 1919 + 1 - 800 = 1120.
    const int left = std::clamp(stored.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(stored.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
}

void CentreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

QSize FitOnScreen(const QWidget& window, const QSize& wanted) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return wanted;
    }
    // The window manager's title bar and borders are not known before the window is shown.
    const QSize room = screen->availableGeometry().size() * 9 / 10;
    return wanted.boundedTo(room);
}

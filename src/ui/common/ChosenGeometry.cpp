/*
 * Fits a window onto a screen while remembering the geometry the user chose. Placing records the
 * chosen rectangle and the one the window really took; Kept later compares the window with the
 * second to tell the user's own changes from the fitting, so a Place call must come first.
 */
#include "ui/common/ChosenGeometry.h"

#include "ui/common/WindowGeometry.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// The window manager's frame of a window: known once it has been shown, guessed from the
// style's title bar before.
QMargins FrameOf(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    // A visible window whose frame still equals its inside has no measured frame yet, so the
    // style's guess serves.
    if (window.isVisible() && frame != inside) {
        return {inside.left() - frame.left(), inside.top() - frame.top(),
                frame.right() - inside.right(), frame.bottom() - inside.bottom()};
    }
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title + border, border, border};
}

// A place on no screen falls back to the primary one; without any screen the result is a null
// rectangle.
QRect AvailableAt(QPoint place) {
    const QScreen* screen = QGuiApplication::screenAt(place);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace

void ChosenGeometry::Place(QWidget& window, const QRect& chosen) {
    chosen_ = chosen;
    // A top-level window's place is that of its frame, its size that of what is inside it.
    const QMargins frame = FrameOf(window);
    const QRect framed(chosen.topLeft(), chosen.size().grownBy(frame));
    const QRect placed = ClampToScreen(framed, AvailableAt(chosen.topLeft()));
    window.move(placed.topLeft());
    window.resize(placed.size().shrunkBy(frame));
    // Read back from the window, since its size limits may overrule the resize.
    shown_ = QRect(window.pos(), window.size());
}

void ChosenGeometry::PlaceAt(QWidget& window, QPoint chosen) {
    Place(window, QRect(chosen, window.size()));
}

QRect ChosenGeometry::Kept(const QWidget& window) const {
    QRect kept = chosen_;
    // Place and size are judged apart: 1600x900 shown as 1280x700 and then only moved keeps
    // 1600x900.
    if (window.pos() != shown_.topLeft()) {
        kept.moveTopLeft(window.pos());
    }
    if (window.size() != shown_.size()) {
        kept.setSize(window.size());
    }
    return kept;
}

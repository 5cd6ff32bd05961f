/*
 * Paints a dotted grip and turns a left press on it into a move of the whole window. The press
 * offers the move to the window system first; if that declines, the flag and the offset set there
 * guide the later moves until a release.
 */
#include "ui/timerbar/Dragger.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

Dragger::Dragger(QWidget* parent)
    : QWidget(parent) {
    setCursor(Qt::SizeAllCursor);
}

void Dragger::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const QColor light = palette().light().color();
    const QColor dark = palette().dark().color();
    // A field of raised dots, the usual picture of a grip.
    for (int y = 4; y + 2 <= height() - 3; y += 4) {
        for (int x = 4; x + 2 <= width() - 3; x += 4) {
            painter.fillRect(x, y, 1, 1, light);
            painter.fillRect(x + 1, y + 1, 1, 1, dark);
        }
    }
}

void Dragger::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    QWindow* handle = window()->windowHandle();
    if (handle != nullptr && handle->startSystemMove()) {
        return;
    }
    dragging_ = true;
    // With the pointer at 510,305 and the frame at 500,300 the offset is 10,5.
    grabOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void Dragger::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        window()->move(event->globalPosition().toPoint() - grabOffset_);
    }
}

void Dragger::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

#pragma once

#include <QRect>

class QWidget;

// The stored window rectangle moved and, if need be, shrunk to lie within the screen's free
// area, so that a window placed on a larger or a second screen in an earlier run opens where the
// user can reach it.
QRect ClampToScreen(const QRect& stored, const QRect& available);

// Centres the window's frame on the free area of the screen it is on; the dialogs open there.
void CentreOnScreen(QWidget& window);

// The wanted size of a window, shrunk where the free area of its screen, less room for the
// window's frame, is smaller: on a small or highly scaled screen the window's buttons stay
// within reach.
QSize FitOnScreen(const QWidget& window, const QSize& wanted);

#pragma once

#include <functional>

class QWidget;

// Runs step once, as soon as the event loop runs again after the widget's first paint, when
// the widget is on screen; or after latestMs when no paint comes (a window on a desktop that
// is not shown), whichever is first. Nothing runs once the widget is gone.
void AfterFirstPaint(QWidget& widget, int latestMs, std::function<void()> step);

#pragma once

#include <functional>

class QWidget;

// How long the start waits for the timer bar's first paint before it goes on without one.
inline constexpr int LatestFirstPaintMs = 1000;

// Runs step once, as soon as the event loop runs again after the widget's first paint, when
// the widget is on screen; or after latestMs when no paint comes (a window on a desktop that
// is not shown), whichever is first. Nothing runs once the widget is gone.
void AfterFirstPaint(QWidget& widget, int latestMs, std::function<void()> step);

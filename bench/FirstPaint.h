#pragma once

// The clock and the watch of the start-up benchmarks, in a header of its own so that the bare
// window's yardstick links nothing but Qt Widgets.

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <functional>
#include <utility>

// The milliseconds since launchNs, the wall clock in nanoseconds since the epoch.
inline double MsSince(qint64 launchNs) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() -
                               launchNs) /
           1e6;
}

// Runs the step at the watched widget's first paint.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget& widget, std::function<void()> step)
        : step_(std::move(step)) {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && step_) {
            std::exchange(step_, nullptr)();
        }
        return false;
    }

private:
    std::function<void()> step_;
};

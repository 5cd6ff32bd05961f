#include "ui/common/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Watches its parent widget's paint events until it has run the step once.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget& widget, int latestMs, std::function<void()> step)
        : QObject(&widget)
        , step_(std::move(step)) {
        widget.installEventFilter(this);
        QTimer::singleShot(latestMs, this, [this] { Fire(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Paint) {
            Fire();
        }
        return false;
    }

private:
    // Queued, so that the painted window reaches the screen before the step begins.
    void Fire() {
        if (fired_) {
            return;
        }
        fired_ = true;
        QTimer::singleShot(0, parent(), std::move(step_));
        deleteLater();
    }

    std::function<void()> step_;
    bool fired_ = false;
};

} // namespace

void AfterFirstPaint(QWidget& widget, int latestMs, std::function<void()> step) {
    new FirstPaintWatch(widget, latestMs, std::move(step));
}

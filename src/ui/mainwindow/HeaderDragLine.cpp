#include "ui/mainwindow/HeaderDragLine.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QWidget>

namespace {

// Draws its whole area in the dotted, inverting style of the old focus rectangle, so the line
// stays visible over highlighted and plain rows alike.
class InvertedLine final : public QWidget {
public:
    explicit InvertedLine(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(rect(), QBrush(Qt::white, Qt::Dense4Pattern));
    }
};

} // namespace

HeaderDragLine::HeaderDragLine(QHeaderView& header, QWidget& list)
    : QObject(&header)
    , header_(header)
    , viewport_(header.viewport())
    , line_(new InvertedLine(&list)) {
    viewport_->installEventFilter(this);
    connect(&header_, &QHeaderView::sectionResized, this,
            [this](int section, int, int newWidth) { Sizing(section, newWidth); });
}

QRect HeaderDragLine::LineRect() const {
    return line_->isVisible() ? line_->geometry() : QRect();
}

bool HeaderDragLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_) {
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            pressed_ = false;
            if (line_->isVisible()) {
                line_->hide();
                emit Finished();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void HeaderDragLine::Sizing(int section, int newWidth) {
    // Only a drag by the user draws the line. The stretched last section follows every other
    // section's change and the window's size; its right edge is the header's and never dragged.
    const bool stretched = header_.stretchLastSection() && section == header_.count() - 1;
    if (!pressed_ || stretched) {
        return;
    }
    const int x = header_.sectionViewportPosition(section) + newWidth;
    line_->setGeometry(x, 0, 2, line_->parentWidget()->height());
    line_->show();
    line_->raise();
}

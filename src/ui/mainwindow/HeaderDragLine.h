#pragma once

#include <QObject>
#include <QRect>

class QHeaderView;
class QWidget;

// The moving line that shows where a column divider of the header will land while the user drags
// it: one dotted, inverted line two pixels wide over the whole height of the list below, drawn
// at the dragged section's new right edge (LogHeaderSizing). The list itself keeps its columns
// until the drag ends; then the line is removed and Finished is emitted (LogHeaderSized).
class HeaderDragLine final : public QObject {
    Q_OBJECT

public:
    HeaderDragLine(QHeaderView& header, QWidget& list);

    // The rectangle of the line now drawn in the list; empty when none is drawn.
    QRect LineRect() const;

signals:
    void Finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Sizing(int section, int newWidth);

    QHeaderView& header_;
    // Compared with, never called: the viewport's last events come while the header is already
    // being destroyed, when no member of the header may be called any more.
    QWidget* viewport_;
    QWidget* line_;
    bool pressed_ = false;
};

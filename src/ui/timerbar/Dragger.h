#pragma once

#include <QWidget>

// The grip of the borderless timer window: pressing and dragging on it moves the window, as a
// caption would. The window manager moves it where it can; elsewhere the grip follows the
// pointer itself.
class Dragger : public QWidget {
    Q_OBJECT

public:
    explicit Dragger(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint grabOffset_;
    bool dragging_ = false;
};

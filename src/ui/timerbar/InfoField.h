#pragma once

#include <QString>
#include <QWidget>

class QStyleOptionFrame;

// A field of the timer bar that shows what the program puts there (the elapsed time, the cost),
// framed as the style frames a read-only line edit, its text at the left in the widget's font
// and colours. It takes no input. A line edit would lay out its text once in the application's
// font before taking the bar's, and the bar would wait at its start for a second font to load.
class InfoField final : public QWidget {
public:
    explicit InfoField(QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);
    // Shown in the placeholder colour while the field is empty.
    QString placeholderText() const { return placeholder_; }
    void setPlaceholderText(const QString& text);
    // The width at which the field shows the text whole.
    int WidthShowingWhole(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStyleOptionFrame FrameOption() const;
    QRect TextRect(const QStyleOptionFrame& frame) const;

    QString text_;
    QString placeholder_;
};

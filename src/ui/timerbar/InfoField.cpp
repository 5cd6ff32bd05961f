/*
 * Draws one line of text in a line edit's panel, with the style deciding the frame and the room
 * for the text. Painting and measuring share the same two helpers, so a computed width agrees with
 * what is painted.
 */
#include "ui/timerbar/InfoField.h"

#include "ui/common/FieldWidth.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

InfoField::InfoField(QWidget* parent)
    : QWidget(parent) {
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setFocusPolicy(Qt::NoFocus);
}

void InfoField::setText(const QString& text) {
    if (text != text_) {
        text_ = text;
        update();
    }
}

void InfoField::setPlaceholderText(const QString& text) {
    if (text != placeholder_) {
        placeholder_ = text;
        update();
    }
}

int InfoField::WidthShowingWhole(const QString& text) const {
    const QStyleOptionFrame frame = FrameOption();
    // A field 73 wide with a text area of 61 loses 12 to its edges; text 50.2 wide rounds up to 51
    // and needs 63.
    return width() - TextRect(frame).width() + qCeil(QFontMetricsF(font()).horizontalAdvance(text));
}

QStyleOptionFrame InfoField::FrameOption() const {
    // Polishing may change the font, so the option is made before WidthShowingWhole measures.
    ensurePolished();
    return LineFrameOption(*this, true);
}

QRect InfoField::TextRect(const QStyleOptionFrame& frame) const {
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
        .adjusted(LineMargin, 0, -LineMargin, 0);
}

void InfoField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStyleOptionFrame frame = FrameOption();
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const bool placeholder = text_.isEmpty();
    painter.setPen(palette().color(placeholder ? QPalette::PlaceholderText : QPalette::Text));
    painter.drawText(TextRect(frame), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     placeholder ? placeholder_ : text_);
}

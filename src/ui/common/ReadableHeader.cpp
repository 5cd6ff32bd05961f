/*
 * Paints a section in two passes: the style draws the section without its label, then the label is
 * drawn here with a pen from the corrected palette, so the style has no say in the text's colour.
 */
#include "ui/common/ReadableHeader.h"

#include "ui/common/ReadableColour.h"

#include <QPainter>
#include <QStyleOptionHeader>

ReadableHeader::ReadableHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
}

void ReadableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) {
        return;
    }
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    // The style reads the rectangle for both the section and the label's area, so it is set before
    // either call.
    option.rect = rect;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    painter->save();
    painter->setFont(font());
    painter->setPen(WithReadableText(palette()).color(QPalette::ButtonText));
    // A label wider than its section ends in an ellipsis rather than losing both its ends.
    const Qt::TextElideMode elide =
        textElideMode() == Qt::ElideNone ? Qt::ElideRight : textElideMode();
    painter->drawText(label, static_cast<int>(option.textAlignment),
                      fontMetrics().elidedText(option.text, elide, label.width()));
    painter->restore();
}

/*
 * Paints the button pictures with vector calls instead of loading image files. TimerGlyphIcon asks
 * Picture for each size and colour state, and Picture scales its painter so that Draw can keep to
 * fixed 16-unit coordinates. The colours are read from the palette at the call, so an icon already
 * made does not follow a later palette change.
 */
#include "ui/timerbar/TimerGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

// The glyph on a 16-unit square.
void Draw(QPainter& painter, TimerGlyph glyph, const QColor& colour) {
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the outlined and crossed glyphs use this pen; the filled ones take the colour directly.
    QPen pen(colour, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    switch (glyph) {
    case TimerGlyph::Start: {
        QPainterPath triangle;
        triangle.moveTo(4.5, 3);
        triangle.lineTo(13, 8);
        triangle.lineTo(4.5, 13);
        triangle.closeSubpath();
        painter.fillPath(triangle, colour);
        break;
    }
    case TimerGlyph::Stop:
        painter.fillRect(QRectF(4, 4, 8, 8), colour);
        break;
    case TimerGlyph::StandardMode:
        painter.setPen(pen);
        painter.drawRect(QRectF(3, 3.5, 10, 9));
        painter.fillRect(QRectF(3, 3, 10, 2.5), colour);
        break;
    case TimerGlyph::Exit:
        pen.setWidthF(1.8);
        painter.setPen(pen);
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TimerGlyph::Minimize:
        painter.fillRect(QRectF(4, 11, 8, 2), colour);
        break;
    }
}

QPixmap Picture(TimerGlyph glyph, const QColor& colour, int side) {
    QPixmap picture(side, side);
    // A new QPixmap has undefined pixels, so without this the background could show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // At side 48 the factor is 3, so the Stop square from 4 to 12 covers pixels 12 to 36.
    painter.scale(side / 16.0, side / 16.0);
    Draw(painter, glyph, colour);
    return picture;
}

} // namespace

QIcon TimerGlyphIcon(TimerGlyph glyph, const QPalette& palette) {
    QIcon icon;
    // Drawn for the plain and the doubled scale, so that neither is blurred by scaling.
    for (const int side : {16, 32, 48}) {
        icon.addPixmap(Picture(glyph, palette.color(QPalette::Active, QPalette::ButtonText), side),
                       QIcon::Normal);
        icon.addPixmap(
            Picture(glyph, palette.color(QPalette::Disabled, QPalette::ButtonText), side),
            QIcon::Disabled);
    }
    return icon;
}

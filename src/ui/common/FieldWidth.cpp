#include "ui/common/FieldWidth.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>

QStyleOptionFrame LineFrameOption(const QWidget& field, bool readOnly) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = QRect(QPoint(), field.size());
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (readOnly) {
        option.state |= QStyle::State_ReadOnly;
    }
    option.features = QStyleOptionFrame::None;
    return option;
}

int WidthShowingWhole(const QLineEdit& field, const QString& text) {
    // Styles set their own text margins when they polish a field.
    field.ensurePolished();
    QStyleOptionFrame option = LineFrameOption(field, field.isReadOnly());
    if (!field.hasFrame()) {
        option.lineWidth = 0;
    }
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins textMargins = field.textMargins();
    // The field scrolls once the cursor after the text would reach its last pixel.
    const int textWidth = qRound(QFontMetricsF(field.font()).horizontalAdvance(text)) + 1;
    return field.width() - contents.width() + textMargins.left() + textMargins.right() +
           2 * LineMargin + textWidth;
}

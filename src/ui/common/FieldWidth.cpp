#include "ui/common/FieldWidth.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The room a line edit keeps free on either side of its text within the style's contents.
constexpr int LineMargin = 2;

} // namespace

int WidthShowingWhole(const QLineEdit& field, const QString& text) {
    // Styles set their own text margins when they polish a field.
    field.ensurePolished();
    const QStyle* style = field.style();
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = QRect(QPoint(), field.size());
    option.lineWidth =
        field.hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field.isReadOnly()) {
        option.state |= QStyle::State_ReadOnly;
    }
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins textMargins = field.textMargins();
    // The field scrolls once the cursor after the text would reach its last pixel.
    const int textWidth = qRound(QFontMetricsF(field.font()).horizontalAdvance(text)) + 1;
    return field.width() - contents.width() + textMargins.left() + textMargins.right() +
           2 * LineMargin + textWidth;
}

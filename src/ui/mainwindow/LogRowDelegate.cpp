/*
 * Paints the rows of the log list straight from the record store and shows cut-off texts in
 * tooltips. The model index supplies nothing but the row number; the text comes from the store's
 * line for that row. Painting and tooltips share the same steps for the line, the column's text
 * and its rectangle, so a tip matches what is drawn under the mouse.
 */
#include "ui/mainwindow/LogRowDelegate.h"

#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "ui/common/ReadableColour.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

LogRowDelegate::LogRowDelegate(const RecordList& logLines, QObject* parent)
    : QStyledItemDelegate(parent)
    , logLines_(logLines) {
}

QStringView LogRowDelegate::RowLine(int row) const {
    return row >= 0 && row < logLines_.Count() ? logLines_.View(row) : QStringView();
}

QString LogRowDelegate::ColumnText(QStringView line, int column) const {
    // The swap happens here, so drawing and tooltips follow the display setting together.
    if (column == LogField::ServiceName && dataDisplay_) {
        return TabField(line, LogField::Data);
    }
    return TabField(line, column);
}

// The left edge is the sum of the margin and the widths of the columns before this one. With the
// designed widths and a row starting at 0, column 0 runs from 20 to 91 and column 1 from 92 to
// 139, while column 6 starts at 547 and runs to the row's end.
QRect LogRowDelegate::FieldRect(const QRect& row, int column) const {
    int x = row.left();
    for (int c = LogField::Date; c <= column; ++c) {
        x += widths_[c];
    }
    // The right edge of a QRect built from two points is inclusive, hence the 1 taken off. A
    // section of width 0 then ends before it starts and yields the empty rectangle.
    const int right = column < LogField::TotalAmount ? x + widths_[column + 1] - 1 : row.right();
    if (right < x) {
        return {};
    }
    return {QPoint(x, row.top()), QPoint(right, row.bottom())};
}

void LogRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QPalette palette = WithReadableText(option.palette);
    const QColor background = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QColor text = palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect& row = option.rect;
    const QStringView line = RowLine(index.row());

    // The view paints its rows with one painter, so the pen and font set here must not carry over
    // to what is drawn next.
    painter->save();
    painter->fillRect(row, background);
    painter->setPen(text);
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    for (int column = LogField::Date; column <= LogField::TotalAmount; ++column) {
        const QRect field = FieldRect(row, column);
        if (field.isEmpty()) {
            continue;
        }
        painter->drawText(
            field, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            metrics.elidedText(ColumnText(line, column), Qt::ElideRight, field.width()));
    }
    painter->restore();

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Copies just the part that all style options share, such as the state, rectangle and
        // palette; the focus option's own background is set after it.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = background;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

// The height is the same for every row and needs no look at the record. The width of 0 asks for no
// room, as painting goes by the rectangle the view passes in.
QSize LogRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, RowHeight};
}

bool LogRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QStringView line = RowLine(index.row());
    const QFontMetrics metrics(option.font);
    for (int column = LogField::Date; column <= LogField::TotalAmount; ++column) {
        const QRect field = FieldRect(option.rect, column);
        if (!field.contains(event->pos())) {
            continue;
        }
        const QString text = ColumnText(line, column);
        // The same font and width decide here as in the eliding of paint, so a tip appears just
        // for a text that was shortened. Passing the field's rectangle makes the tip vanish when
        // the mouse leaves that field.
        if (metrics.horizontalAdvance(text) > field.width()) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), field);
            return true;
        }
        break;
    }
    // Reached when the text fits or the mouse is over no column, such as the margin; a tip left
    // from another field is taken down.
    QToolTip::hideText();
    return true;
}

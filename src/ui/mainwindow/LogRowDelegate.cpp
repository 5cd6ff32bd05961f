#include "ui/mainwindow/LogRowDelegate.h"

#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"

#include <QApplication>
#include <QPainter>

LogRowDelegate::LogRowDelegate(const RecordList& logLines, QObject* parent)
    : QStyledItemDelegate(parent)
    , logLines_(logLines) {
}

QString LogRowDelegate::ColumnText(const QString& line, int column) const {
    if (column == LogField::ServiceName && dataDisplay_) {
        return TabField(line, LogField::Data);
    }
    return TabField(line, column);
}

void LogRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QColor background =
        option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QColor text =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect& row = option.rect;
    // A row the store has not caught up with yet draws empty rather than failing in a paint.
    const QString line = logLines_.Lines().value(index.row());

    painter->save();
    painter->fillRect(row, background);
    painter->setPen(text);
    painter->setFont(option.font);
    int x = row.left();
    for (int column = LogField::Date; column <= LogField::TotalAmount; ++column) {
        x += widths_[column];
        const int right =
            column < LogField::TotalAmount ? x + widths_[column + 1] - 1 : row.right();
        if (right < x) {
            continue;
        }
        const QRect field(QPoint(x, row.top()), QPoint(right, row.bottom()));
        painter->drawText(field, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          ColumnText(line, column));
    }
    painter->restore();

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = background;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

QSize LogRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, RowHeight};
}

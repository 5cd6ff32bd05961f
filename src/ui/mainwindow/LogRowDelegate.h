#pragma once

#include "ui/mainwindow/LogHeader.h"

#include <QStyledItemDelegate>

class RecordList;

// Draws one row of the log list (LogListDrawItem): fields 0 to 6 of the row's log record, each
// starting at the left edge of the header section after its own number (section 0 is a margin),
// and each ending where the next one starts, a text too long for its room shortened with an
// ellipsis and shown whole in the tooltip; the last runs to the edge of the list. The third
// column shows the record's extra data instead of its service name when DataDisplay is on.
// Every row is 16 pixels high; nothing is kept per row, so a long log scrolls as fast as a short.
class LogRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int RowHeight = 16;

    LogRowDelegate(const RecordList& logLines, QObject* parent = nullptr);

    // The column edges the rows are drawn at; they follow the header when a drag ends.
    void SetColumnWidths(const HeaderWidths& widths) { widths_ = widths; }
    void SetDataDisplay(bool dataDisplay) { dataDisplay_ = dataDisplay; }
    bool DataDisplay() const { return dataDisplay_; }

    // The text drawn in list column c (0 to 6) of a record line.
    // The row's line, or an empty one for a row the store has not caught up with yet, which
    // draws empty rather than failing in a paint.
    QStringView RowLine(int row) const;
    QString ColumnText(QStringView line, int column) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // Where list column c of a row is drawn; empty when the column has no room.
    QRect FieldRect(const QRect& row, int column) const;

    const RecordList& logLines_;
    HeaderWidths widths_ = LogHeader::DesignWidths;
    bool dataDisplay_ = false;
};

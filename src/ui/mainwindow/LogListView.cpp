#include "ui/mainwindow/LogListView.h"

#include <QAccessible>

// The rows are repainted where they stand, as the item view would repaint them, and assistive
// tools are told as the item view tells them; the item view's own handling is left out, which
// lays every row out again or asks each changed row for its place.
void LogListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>&) {
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
}

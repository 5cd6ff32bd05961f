/*
 * Sets up a table for display only, with whole rows selected and columns sharing the width.
 */
#include "ui/common/ReadOnlyTable.h"

#include "ui/common/ReadableHeader.h"
#include "ui/common/ReadableTextDelegate.h"

#include <QHeaderView>
#include <QTableWidget>

void SetUpReadOnlyTable(QTableWidget& table) {
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.verticalHeader()->hide();
    // Replaced before the resize mode is set, because that mode belongs to the header object.
    table.setHorizontalHeader(new ReadableHeader(Qt::Horizontal, &table));
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table.setItemDelegate(new ReadableTextDelegate(&table));
}

/*
 * Lists the rows of the selection's ranges one by one, then sorts them and drops repeats.
 */
#include "ui/common/SelectedRows.h"

#include <QItemSelectionModel>
#include <algorithm>

QList<int> SelectedRowsOf(const QItemSelectionModel& selection) {
    QList<int> rows;
    for (const QItemSelectionRange& range : selection.selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.append(row);
        }
    }
    // unique removes only neighbouring repeats, so the sort comes first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

/*
 * Takes down where a list stands as plain row numbers and later puts it back. Numbers, unlike
 * model indexes, stay usable after the model is reset, but they name positions and not the records
 * that stood there.
 */
#include "ui/mainwindow/ListPlace.h"

#include <QItemSelection>
#include <QListView>

ListPlace PlaceOf(const QListView& list, const QList<int>& selectedRows) {
    const QModelIndex current = list.currentIndex();
    const QModelIndex top = list.indexAt(QPoint(0, 0));
    return {selectedRows, current.isValid() ? current.row() : -1, top.isValid() ? top.row() : -1};
}

void RestorePlace(QListView& list, const ListPlace& place) {
    QAbstractItemModel& model = *list.model();
    const int rows = model.rowCount();
    // Runs of neighbouring rows make one range each, so a long selection is one step.
    QItemSelection selection;
    // With rows 2, 3, 4 and 9 selected and four rows left, the first run is cut to 2 to 3 and the
    // run at 9 is dropped.
    for (qsizetype first = 0; first < place.selected.size();) {
        qsizetype last = first;
        while (last + 1 < place.selected.size() &&
               place.selected.at(last + 1) == place.selected.at(last) + 1) {
            ++last;
        }
        const int from = place.selected.at(first);
        const int to = std::min(place.selected.at(last), rows - 1);
        if (from < rows) {
            selection.select(model.index(from, 0), model.index(to, 0));
        }
        first = last + 1;
    }
    // NoUpdate keeps this step away from the selection, which is replaced as a whole below.
    if (place.current >= 0 && place.current < rows) {
        list.selectionModel()->setCurrentIndex(model.index(place.current, 0),
                                               QItemSelectionModel::NoUpdate);
    }
    list.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Scrolling comes last, because a change of the current row can itself scroll the view.
    if (place.top >= 0 && place.top < rows) {
        list.scrollTo(model.index(place.top, 0), QAbstractItemView::PositionAtTop);
    }
}

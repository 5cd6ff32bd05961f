/*
 * Turns a selection into a sorted list of distinct rows inside the log, so Counts can search it by
 * halves and a row selected twice counts as one.
 */
#include "log/CountedRows.h"

#include <algorithm>

CountedRows::CountedRows(int rowCount, const QList<int>& selectedRows) {
    selected_.reserve(selectedRows.size());
    for (const int row : selectedRows) {
        if (row >= 0 && row < rowCount) {
            selected_.append(row);
        }
    }
    std::sort(selected_.begin(), selected_.end());
    selected_.erase(std::unique(selected_.begin(), selected_.end()), selected_.end());
}

bool CountedRows::Counts(int row) const {
    return !SelectionMode() || std::binary_search(selected_.cbegin(), selected_.cend(), row);
}

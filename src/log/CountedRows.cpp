#include "log/CountedRows.h"

CountedRows::CountedRows(int rowCount, const QList<int>& selectedRows)
    : selected_(static_cast<std::size_t>(qMax(rowCount, 0)), false) {
    for (const int row : selectedRows) {
        if (row >= 0 && row < rowCount && !selected_.at(row)) {
            selected_.at(row) = true;
            ++selectedCount_;
        }
    }
}

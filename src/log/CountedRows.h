#pragma once

#include <QList>
#include <vector>

// The rows that the totals, the export, the copy and the report take (SelectionMode): when
// more than one row is selected exactly the selected rows count, otherwise every row does, so
// a single selected row never narrows them. Row numbers outside the list are not selected.
class CountedRows {
public:
    CountedRows(int rowCount, const QList<int>& selectedRows);

    bool SelectionMode() const { return selectedCount_ > 1; }
    int SelectedCount() const { return selectedCount_; }
    bool Counts(int row) const { return !SelectionMode() || selected_.at(row); }

private:
    std::vector<bool> selected_;
    int selectedCount_ = 0;
};

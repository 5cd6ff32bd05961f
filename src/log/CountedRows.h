#pragma once

#include <QList>

// The rows that the totals, the export, the copy and the report take (SelectionMode): when
// more than one row is selected exactly the selected rows count, otherwise every row does, so
// a single selected row never narrows them. Row numbers outside the list are not selected.
class CountedRows {
public:
    CountedRows(int rowCount, const QList<int>& selectedRows);

    bool SelectionMode() const { return selected_.size() > 1; }
    int SelectedCount() const { return static_cast<int>(selected_.size()); }
    bool Counts(int row) const;
    // The selected rows inside the list, ascending and each once, so that a sum over a
    // selection visits only its own rows.
    const QList<int>& Selected() const { return selected_; }

private:
    QList<int> selected_;
};

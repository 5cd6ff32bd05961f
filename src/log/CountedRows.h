#pragma once

#include <QList>

// The rows that the totals, the export, the copy and the report take (SelectionMode): when
// more than one row is selected exactly the selected rows count, otherwise every row does, so
// a single selected row never narrows them. Row numbers outside the list are not selected.
class CountedRows {
public:
    CountedRows(int rowCount, const QList<int>& selectedRows);

    // Whether that many selected rows narrow what counts to themselves.
    static bool IsSelectionMode(qsizetype selectedCount) { return selectedCount > 1; }
    bool SelectionMode() const { return IsSelectionMode(selected_.size()); }
    int SelectedCount() const { return static_cast<int>(selected_.size()); }
    bool Counts(int row) const;
    // The selected rows inside the list, ascending and each once, so that a sum over a
    // selection visits only its own rows.
    const QList<int>& Selected() const { return selected_; }

private:
    QList<int> selected_;
};

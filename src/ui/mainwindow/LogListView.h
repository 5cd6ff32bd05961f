#pragma once

#include <QListView>

// The log list, whose rows are all of one height and drawn from LogLines. A change of the lines'
// text moves no row, so the list repaints its rows without laying every row out again or
// looking up the place of each changed row, which the list view otherwise does at each change of
// its rows' data: a pass over every row of a long log.
class LogListView : public QListView {
    Q_OBJECT

public:
    using QListView::QListView;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};

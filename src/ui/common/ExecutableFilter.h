#pragma once

#include <QSortFilterProxyModel>

// The list of a file dialog cut down to folders and the files the user may run: the programs
// that an application definition can start.
class ExecutableFilter final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

#pragma once

#include "log/LogObserver.h"

#include <QAbstractListModel>
#include <QList>

class LogStore;

// The rows of the log list over LogLines: row r shows line r. The model keeps its own row count
// and moves it only through the store's notices, so the rows are told apart from the lines
// exactly as the list's selection needs: a new record appends a row at the end whatever place
// its line took, and every row is repainted.
class LogRowModel final : public QAbstractListModel, public LogObserver {
    Q_OBJECT

public:
    // FieldRole + n gives field n of the row's record (0 to 8).
    static constexpr int FieldRole = Qt::UserRole + 1;

    explicit LogRowModel(LogStore& store, QObject* parent = nullptr);
    ~LogRowModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void RowsAppended(int count) override;
    void RowsRemoved(const QList<int>& rowsDescending) override;
    void RowsReset() override;
    void LinesChanged() override;

private:
    int LineOfRow(int row) const;

    LogStore& store_;
    int rows_ = 0;
    // While removals are announced one run at a time, the rows still to go, in ascending order;
    // their lines are already gone.
    QList<int> pendingRemoval_;
};

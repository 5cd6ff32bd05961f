/*
 * Serves log lines and their fields to Qt views, and turns the store's notices into model signals.
 * The store changes its lines before it calls in here, so the row count lags until the matching
 * begin and end calls have run. While several runs of rows are being removed, reads map each row
 * to its line, allowing for lines already gone.
 */
#include "log/LogRowModel.h"

#include "log/LogStore.h"
#include "records/RecordFields.h"
#include "records/TabField.h"

#include <algorithm>

LogRowModel::LogRowModel(LogStore& store, QObject* parent)
    : QAbstractListModel(parent)
    , store_(store)
    , rows_(store.Lines().Count()) {
    // The store keeps a plain pointer to this model, so it must outlive the model, whose
    // destructor detaches it.
    store_.SetObserver(this);
}

LogRowModel::~LogRowModel() {
    store_.SetObserver(nullptr);
}

int LogRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant LogRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const int line = LineOfRow(index.row());
    if (line < 0 || line >= store_.Lines().Count()) {
        return {};
    }
    const LineView text = store_.Lines().View(line);
    if (role == Qt::DisplayRole) {
        return text.toString();
    }
    if (role >= FieldRole && role < FieldRole + LogField::Count) {
        return TabField(text, role - FieldRole);
    }
    return {};
}

int LogRowModel::LineOfRow(int row) const {
    if (pendingRemoval_.isEmpty()) {
        return row;
    }
    const auto below = std::lower_bound(pendingRemoval_.cbegin(), pendingRemoval_.cend(), row);
    if (below != pendingRemoval_.cend() && *below == row) {
        return -1;
    }
    return row - static_cast<int>(below - pendingRemoval_.cbegin());
}

void LogRowModel::RowsAppended(int count) {
    if (count <= 0) {
        return;
    }
    beginInsertRows(QModelIndex(), rows_, rows_ + count - 1);
    rows_ += count;
    endInsertRows();
}

// Each run of neighbouring rows is announced on its own, from the highest down, as the list
// deletes its rows; the rows of the runs still to come keep their numbers until their turn.
void LogRowModel::RowsRemoved(const QList<int>& rowsDescending) {
    pendingRemoval_ = rowsDescending;
    std::reverse(pendingRemoval_.begin(), pendingRemoval_.end());
    while (!pendingRemoval_.isEmpty()) {
        const int last = pendingRemoval_.last();
        qsizetype first = pendingRemoval_.size() - 1;
        while (first > 0 && pendingRemoval_.at(first - 1) == pendingRemoval_.at(first) - 1) {
            --first;
        }
        beginRemoveRows(QModelIndex(), pendingRemoval_.at(first), last);
        rows_ -= static_cast<int>(pendingRemoval_.size() - first);
        // Shortened before endRemoveRows, whose signal may make views read data: with 3, 4 and 7
        // pending, row 7 goes first, then 3 and 4 together.
        pendingRemoval_.resize(first);
        endRemoveRows();
    }
}

void LogRowModel::RowsReset() {
    beginResetModel();
    rows_ = store_.Lines().Count();
    pendingRemoval_.clear();
    endResetModel();
}

void LogRowModel::LinesChanged() {
    // With no rows, index(0) would be invalid.
    if (rows_ > 0) {
        emit dataChanged(index(0), index(rows_ - 1));
    }
}

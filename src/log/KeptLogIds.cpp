/*
 * Updates a map from each id to its first row using only the range of changed rows. Entries inside
 * the range are dropped and those after it moved, then the touched rows are read again, and at
 * last the rows behind them until every dropped id is found or the log ends.
 */
#include "log/KeptLogIds.h"

#include "records/RecordFields.h"
#include "records/TabField.h"

#include <QSet>
#include <algorithm>

QStringList KeptLogIds::Ids(const RecordList& logLines, const ChangedRows& changed) {
    const int count = logLines.Count();
    const int first = changed.FirstIn(count);
    const int end = changed.EndIn(count);
    const int lastBefore = changed.LastBefore();
    // An id whose first row the change touched may hold no row any more, or a later one.
    QSet<QString> lost;
    for (auto id = firstRows_.begin(); id != firstRows_.end();) {
        if (id.value() >= first && id.value() <= lastBefore) {
            lost.insert(id.key());
            id = firstRows_.erase(id);
            continue;
        }
        id.value() = changed.Moved(id.value());
        ++id;
    }
    for (int row = first; row < end; ++row) {
        const QString id = TabFieldView(logLines.View(row), LogField::Id).toString();
        const auto found = firstRows_.find(id);
        if (found == firstRows_.end()) {
            firstRows_.insert(id, row);
            lost.remove(id);
        } else {
            // An id kept from a row after the range may now appear earlier, inside it.
            found.value() = std::min(found.value(), row);
        }
    }
    for (int row = end; row < count && !lost.isEmpty(); ++row) {
        const QString id = TabFieldView(logLines.View(row), LogField::Id).toString();
        // Rows are read upward and a found id leaves lost, so the row stored is its first.
        if (lost.remove(id)) {
            firstRows_.insert(id, row);
        }
    }
    QStringList ids = firstRows_.keys();
    ids.sort();
    return ids;
}

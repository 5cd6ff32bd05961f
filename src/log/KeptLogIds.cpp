#include "log/KeptLogIds.h"

#include "records/RecordFields.h"
#include "records/TabField.h"

#include <algorithm>

QStringList KeptLogIds::Ids(const RecordList& logLines, int firstChanged) {
    const int from = std::clamp(firstChanged, 0, logLines.Count());
    firstRows_.removeIf([from](const auto& id) { return id.value() >= from; });
    for (int row = from; row < logLines.Count(); ++row) {
        const QStringView id = TabFieldView(logLines.View(row), LogField::Id);
        if (!firstRows_.contains(id.toString())) {
            firstRows_.insert(id.toString(), row);
        }
    }
    QStringList ids = firstRows_.keys();
    ids.sort();
    return ids;
}

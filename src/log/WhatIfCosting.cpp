#include "log/WhatIfCosting.h"

#include "log/CountedRows.h"
#include "log/LogStore.h"
#include "records/AsciiCapitals.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TariffEngine.h"

#include <QSet>

namespace {

QSet<QString> IdsOf(const RecordList& serviceDefs) {
    QSet<QString> ids;
    for (const QString& record : serviceDefs.Lines()) {
        ids.insert(AsciiCapitals(TabFieldView(record, ServiceField::Id)));
    }
    return ids;
}

} // namespace

WhatIfCosting CostUnderOtherTariffs(const RecordList& logLines, const QList<int>& selectedRows,
                                    const RecordList& otherServiceDefs, Clock& clock,
                                    UserPrompts& prompts) {
    const QSet<QString> otherIds = IdsOf(otherServiceDefs);
    const CountedRows counted(logLines.Count(), selectedRows);
    WhatIfCosting costing;
    // The allowance is counted per id, so leaving out the records of an id the other file lacks
    // changes no other record's cost.
    RecordList copy;
    QList<int> copiedRows;
    for (int row = 0; row < logLines.Count(); ++row) {
        const QString& line = logLines.Get(row);
        const QStringView id = TabFieldView(line, LogField::Id);
        if (!otherIds.contains(AsciiCapitals(id))) {
            if (counted.Counts(row)) {
                ++costing.missingIds[id.toString()];
            }
            continue;
        }
        copy.Add(line);
        copiedRows.append(row);
    }
    TariffEngine engine(otherServiceDefs, copy, clock, prompts);
    LogStore store(copy, engine);
    store.RecostFrom(0);

    for (int index = 0; index < copiedRows.size(); ++index) {
        if (counted.Counts(copiedRows[index])) {
            costing.rows.append(copiedRows[index]);
            costing.otherLines.Add(copy.Get(index));
        }
    }
    return costing;
}

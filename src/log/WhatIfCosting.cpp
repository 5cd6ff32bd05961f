#include "log/WhatIfCosting.h"

#include "log/CountedRows.h"
#include "log/LogStore.h"
#include "log/Totals.h"
#include "records/AsciiCapitals.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

#include <QSet>
#include <algorithm>

namespace {

QSet<QString> IdsOf(const RecordList& serviceDefs) {
    QSet<QString> ids;
    for (const QStringView record : serviceDefs.Lines()) {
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
    TariffEngine engine(otherServiceDefs, clock, prompts);
    LogStore store(engine);
    RecordList& copy = store.Lines();
    QList<int> copiedRows;
    for (int row = 0; row < logLines.Count(); ++row) {
        const QStringView line = logLines.View(row);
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
    store.RecostFrom(0);

    for (int index = 0; index < copiedRows.size(); ++index) {
        if (counted.Counts(copiedRows[index])) {
            costing.rows.append(copiedRows[index]);
            costing.otherLines.Add(copy.View(index));
        }
    }
    return costing;
}

std::vector<MonthComparison> CompareMonths(const std::vector<MonthSummary>& months,
                                           const RecordList& logLines,
                                           const WhatIfCosting& costing) {
    std::vector<TotalsSum> logged(months.size());
    std::vector<TotalsSum> other(months.size());
    for (int index = 0; index < costing.rows.size(); ++index) {
        const QStringView line = logLines.View(costing.rows[index]);
        const QDate began = RecordMoment(line).date;
        const auto after = std::upper_bound(
            months.cbegin(), months.cend(), began,
            [](const QDate& date, const MonthSummary& month) { return date < month.first; });
        if (after == months.cbegin()) {
            continue;
        }
        const auto month = std::prev(after);
        if (began >= month->end ||
            (!month->id.isEmpty() && TabFieldView(line, LogField::Id) != month->id)) {
            continue;
        }
        const auto at = static_cast<size_t>(month - months.cbegin());
        logged[at].Add(line);
        other[at].Add(costing.otherLines.View(index));
    }
    std::vector<MonthComparison> comparison;
    for (size_t at = 0; at < months.size(); ++at) {
        comparison.push_back({logged[at].GrandTotal(), other[at].GrandTotal()});
    }
    return comparison;
}

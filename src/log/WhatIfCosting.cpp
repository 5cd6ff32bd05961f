#include "log/WhatIfCosting.h"

#include "log/CountedRows.h"
#include "log/LogStore.h"
#include "log/Totals.h"
#include "platform/UserPrompts.h"
#include "records/AsciiCapitals.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/RecordBegan.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

#include <QSet>
#include <algorithm>

namespace {

QSet<QString> IdsOf(const RecordList& serviceDefs) {
    QSet<QString> ids;
    for (const LineView record : serviceDefs.Lines()) {
        ids.insert(AsciiCapitals(TabFieldView(record, ServiceField::Id)));
    }
    return ids;
}

// The recost under the other file says nothing: the records it would warn of are the ones
// without a valid tariff there, which are counted instead.
class SilentPrompts final : public UserPrompts {
public:
    void Warning(const QString&) override {}
    void Error(const QString&) override {}
    bool Confirm(const QString&) override { return true; }
    void Beep() override {}
};

} // namespace

WhatIfCosting CostUnderOtherTariffs(const RecordList& logLines, const QList<int>& selectedRows,
                                    const RecordList& otherServiceDefs, Clock& clock) {
    const QSet<QString> otherIds = IdsOf(otherServiceDefs);
    const CountedRows counted(logLines.Count(), selectedRows);
    WhatIfCosting costing;
    // The allowance is counted per id, so leaving out the records of an id the other file lacks
    // changes no other record's cost. A record without a valid tariff at its moment stays in the
    // recost, whose allowance counts its time, and is left out of the sides alone.
    SilentPrompts silent;
    TariffEngine engine(otherServiceDefs, clock, silent);
    const CurrentYearFn currentYear = engine.CurrentYear();
    LogStore store(engine);
    RecordList& copy = store.Lines();
    QList<int> copiedRows;
    QList<bool> compared;
    for (int row = 0; row < logLines.Count(); ++row) {
        const LineView line = logLines.View(row);
        const QStringView id = TabFieldView(line, LogField::Id);
        const bool counts = counted.Counts(row);
        if (!otherIds.contains(AsciiCapitals(id))) {
            if (counts) {
                ++costing.missingIds[id.toString()];
                costing.leftOut.push_back({row, LeftOutRecord::Reason::NoTariffOfId});
            }
            continue;
        }
        bool fits = true;
        if (counts) {
            RecordBegan began(TabFieldView(line, LogField::Date),
                              TabFieldView(line, LogField::Time), currentYear);
            fits = engine.ValidServiceIndex(id, began) >= 0;
            if (!fits) {
                ++costing.noTariffAtTime[id.toString()];
                costing.leftOut.push_back({row, LeftOutRecord::Reason::NoTariffAtTime});
            }
        }
        copy.Add(line);
        copiedRows.append(row);
        compared.append(counts && fits);
    }
    store.RecostFrom(0);

    for (int index = 0; index < copiedRows.size(); ++index) {
        if (compared[index]) {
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
        const LineView line = logLines.View(costing.rows[index]);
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

QString NoTariffAtTimeSummary(const QString& id, int records) {
    return records == 1
               ? QStringLiteral("1 record has no tariff of %1 at its time; it is left out of "
                                "both sides")
                     .arg(id)
               : QStringLiteral("%1 records have no tariff of %2 at their time; they are left "
                                "out of both sides")
                     .arg(records)
                     .arg(id);
}

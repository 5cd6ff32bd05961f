#include "log/WhatIfCosting.h"

#include "log/CountedRows.h"
#include "log/GrowingAllowance.h"
#include "log/LogStore.h"
#include "log/Recosting.h"
#include "log/Totals.h"
#include "platform/UserPrompts.h"
#include "records/AsciiCapitals.h"
#include "records/Errors.h"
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

// What a costing a line at a time keeps: the engine over the other file, and the allowance of
// the records costed so far, read from their rebuilt lines as the recost reads them.
struct WhatIfLines::Costing {
    QSet<QString> otherIds;
    SilentPrompts silent;
    TariffEngine engine;
    CurrentYearFn currentYear;
    GrowingAllowance allowance;
    QString rebuilt;

    Costing(const RecordList& otherServiceDefs, Clock& clock)
        : otherIds(IdsOf(otherServiceDefs))
        , engine(otherServiceDefs, clock, silent)
        , currentYear(engine.CurrentYear()) {}
};

WhatIfLines::WhatIfLines(const RecordList& otherServiceDefs, Clock& clock, Compared compared)
    : costing_(std::make_unique<Costing>(otherServiceDefs, clock))
    , compared_(std::move(compared)) {
}

WhatIfLines::~WhatIfLines() = default;

// A record's costs depend on the records before it alone: the allowance stops at the first
// record of its id that did not begin before it, which is at the latest the record itself.
void WhatIfLines::Add(QStringView line) {
    const QStringView id = TabFieldView(line, LogField::Id);
    if (!costing_->otherIds.contains(AsciiCapitals(id))) {
        ++missingIds_[id.toString()];
        return;
    }
    if (choiceError_) {
        return;
    }
    RecordBegan began(TabFieldView(line, LogField::Date), TabFieldView(line, LogField::Time),
                      costing_->currentYear);
    int valid = -1;
    try {
        valid = costing_->engine.ValidServiceIndex(id, began);
    } catch (const BrevolantError&) {
        choiceError_ = std::current_exception();
        return;
    }
    const bool fits = valid >= 0;
    if (!fits) {
        ++noTariffAtTime_[id.toString()];
    }
    if (costError_) {
        return;
    }
    // The recost finds the same tariff, or its fallback to the first.
    try {
        RecostedLine(
            costing_->engine, line, began, fits ? valid : 0,
            [this](const QString& used, const Moment& current, int startDay) {
                return costing_->allowance.UsedBefore(used, current, startDay);
            },
            costing_->rebuilt);
    } catch (const BrevolantError&) {
        costError_ = std::current_exception();
        return;
    }
    costing_->allowance.Add(costing_->rebuilt);
    if (fits) {
        ++comparedCount_;
        compared_(line, costing_->rebuilt);
    }
}

void WhatIfLines::Finish() const {
    if (choiceError_) {
        std::rethrow_exception(choiceError_);
    }
    if (costError_) {
        std::rethrow_exception(costError_);
    }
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

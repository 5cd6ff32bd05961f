#pragma once

#include "records/RecordList.h"
#include "tariff/Moment.h"
#include "tariff/RecordBegan.h"
#include "tariff/RecordCharges.h"
#include "tariff/ServiceCharge.h"
#include "tariff/TariffTable.h"
#include "tariff/TextConversions.h"

#include <QString>
#include <functional>

class Clock;
class UserPrompts;

// The tariff engine over the program's ServiceDefs: which tariff is valid, and what a duration
// under it costs. It holds the program-wide ServiceFound and LastServiceIndex. The free allowance
// already used comes from the keeper of the log (SetAllowanceSource), which alone reads LogLines.
class TariffEngine {
public:
    TariffEngine(const RecordList& serviceDefs, Clock& clock, UserPrompts& prompts);

    // Whether a search that finds no valid record says so.
    enum class NoneValid { Warn, Quiet };

    // The index of the first record of id valid at the moment (the present one when the text is
    // empty), or 0 with a warning (unless Quiet) when none is. Throws ConversionError.
    int FindValidService(const QString& id, const QString& momentText,
                         NoneValid noneValid = NoneValid::Warn);
    // The same for a log record, whose moment is read once for all the tariffs of its id.
    int FindValidService(QStringView id, RecordBegan& began, NoneValid noneValid = NoneValid::Warn);
    // The same without the warning and without touching ServiceFound or LastServiceIndex: -1
    // when none is valid. Throws ConversionError where FindValidService would.
    int ValidServiceIndex(const QString& id, const QString& momentText);
    int ValidServiceIndex(QStringView id, RecordBegan& began);
    // The terms of the tariff at the index. Throws ListIndexError.
    const TariffTerms& TermsAt(int serviceIndex) { return table_.At(serviceIndex); }
    bool ServiceFound() const { return serviceFound_; }
    int LastServiceIndex() const { return lastServiceIndex_; }
    void SetLastServiceIndex(int index) { lastServiceIndex_ = index; }

    // Telecom, service and total charge as three money texts joined by tabs, with the allowance
    // already used from the allowance source. Throws ConversionError and ListIndexError.
    QString RecordCosts(int serviceIndex, const QString& durationText, const QString& momentText);
    // The same with the allowance already used supplied by the caller, such as the literal rule
    // of the tests.
    QString RecordCosts(int serviceIndex, const QString& durationText, const QString& momentText,
                        const AllowanceUsedFn& allowanceUsed);
    // The charges themselves, with the allowance used in the billing month of the record's
    // moment supplied by the caller. Throws as RecordCosts does, and what usedInMonth throws
    // where RecordCosts would read its moment text.
    RecordCharges Charges(int serviceIndex, QStringView durationText,
                          const UsedInMonthFn& usedInMonth);

    // The same for a tariff line itself, such as a running session's tariff that has left
    // ServiceDefs since the session began.
    QString RecordCostsOf(const QString& serviceRecord, const QString& durationText,
                          const QString& momentText);

    static qint64 NegotiationDelayOf(const QString& serviceRecord, bool addDelay);

    // Where the allowance already used before a moment is read: the log store, over LogLines.
    // Without one the log counts as empty. Set once by the store for its life.
    void SetAllowanceSource(AllowanceUsedFn source) { allowanceSource_ = std::move(source); }

    const RecordList& ServiceDefs() const { return serviceDefs_; }
    Clock& SystemClock() const { return clock_; }
    // The year of a moment text without one, from the engine's clock.
    CurrentYearFn CurrentYear() const;

private:
    Moment PresentMoment() const;
    // The index of the first record of id valid at moment(), or -1.
    template <typename MomentFn> int FirstValidIndex(QStringView id, const MomentFn& moment);
    int Found(int index, QStringView id, NoneValid noneValid);
    AllowanceUsedFn SourcedAllowance() const;
    static RecordCharges ChargesOf(const TariffTerms& tariff, qint64 seconds,
                                   const UsedInMonthFn& usedInMonth);
    static QString CostText(const TariffTerms& tariff, qint64 seconds, const QString& momentText,
                            const AllowanceUsedFn& allowanceUsed);

    const RecordList& serviceDefs_;
    Clock& clock_;
    UserPrompts& prompts_;
    TariffTable table_;
    bool serviceFound_ = true;
    int lastServiceIndex_ = 0;
    AllowanceUsedFn allowanceSource_;
};

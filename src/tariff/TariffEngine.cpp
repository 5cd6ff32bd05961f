#include "tariff/TariffEngine.h"

#include "platform/Clock.h"
#include "platform/UserPrompts.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/ServiceValidity.h"
#include "tariff/TelecomCharge.h"
#include "tariff/TextConversions.h"

#include <optional>

TariffEngine::TariffEngine(const RecordList& serviceDefs, const RecordList& logLines, Clock& clock,
                           UserPrompts& prompts)
    : serviceDefs_(serviceDefs)
    , logLines_(logLines)
    , clock_(clock)
    , prompts_(prompts)
    , table_(serviceDefs) {
}

Moment TariffEngine::PresentMoment() const {
    const QDateTime now = clock_.Now();
    return Moment{now.date(), now.time()};
}

CurrentYearFn TariffEngine::CurrentYear() const {
    return [this] {
        return clock_.Now().date().year();
    };
}

// The moment is asked for at the first record of the id, so a text that is no moment fails there.
template <typename MomentFn>
int TariffEngine::FirstValidIndex(QStringView id, const MomentFn& moment) {
    for (const int index : table_.IndicesOf(id)) {
        if (IsServiceValidAt(table_.At(index), moment())) {
            return index;
        }
    }
    return -1;
}

int TariffEngine::ValidServiceIndex(const QString& id, const QString& momentText) {
    std::optional<Moment> moment;
    return FirstValidIndex(id, [&]() -> const Moment& {
        if (!moment) {
            moment =
                momentText.isEmpty() ? PresentMoment() : TextToMoment(momentText, CurrentYear());
        }
        return *moment;
    });
}

int TariffEngine::ValidServiceIndex(QStringView id, RecordBegan& began) {
    return FirstValidIndex(id, [&]() -> const Moment& { return began.Validity(); });
}

int TariffEngine::FindValidService(const QString& id, const QString& momentText,
                                   NoneValid noneValid) {
    serviceFound_ = true;
    return Found(ValidServiceIndex(id, momentText), id, noneValid);
}

int TariffEngine::FindValidService(QStringView id, RecordBegan& began, NoneValid noneValid) {
    serviceFound_ = true;
    return Found(ValidServiceIndex(id, began), id, noneValid);
}

int TariffEngine::Found(int index, QStringView id, NoneValid noneValid) {
    if (index >= 0) {
        lastServiceIndex_ = index;
        return index;
    }
    if (noneValid == NoneValid::Warn) {
        prompts_.Warning(QStringLiteral("Cannot locate any service record for ") + id +
                         QStringLiteral("\r\n") + QStringLiteral(" which is valid for this time"));
    }
    // Only once the box is closed: a tick that arrives while it is open still finds it true.
    serviceFound_ = false;
    return 0;
}

AllowanceUsedFn TariffEngine::CachedAllowance() {
    return [this](const QString& id, const QString& moment, int startDay) {
        return AllowanceUsedBefore(id, moment, startDay);
    };
}

QString TariffEngine::RecordCosts(int serviceIndex, const QString& durationText,
                                  const QString& momentText) {
    return RecordCosts(serviceIndex, durationText, momentText, CachedAllowance());
}

QString TariffEngine::RecordCosts(int serviceIndex, const QString& durationText,
                                  const QString& momentText, const AllowanceUsedFn& allowanceUsed) {
    // An index outside ServiceDefs fails before the duration is read.
    const TariffTerms& tariff = table_.At(serviceIndex);
    return CostText(tariff, DurationToSeconds(durationText), momentText, allowanceUsed);
}

RecordCharges TariffEngine::Charges(int serviceIndex, QStringView durationText,
                                    const UsedInMonthFn& usedInMonth) {
    const TariffTerms& tariff = table_.At(serviceIndex);
    return ChargesOf(tariff, DurationToSeconds(durationText), usedInMonth);
}

QString TariffEngine::RecordCostsOf(const QString& serviceRecord, const QString& durationText,
                                    const QString& momentText) {
    const qint64 seconds = DurationToSeconds(durationText);
    return CostText(ReadTariffTerms(serviceRecord), seconds, momentText, CachedAllowance());
}

RecordCharges TariffEngine::ChargesOf(const TariffTerms& tariff, qint64 seconds,
                                      const UsedInMonthFn& usedInMonth) {
    // The telecom charge comes first: a service charge that fails leaves no cost text at all.
    const qint64 telecom = TelecomCharge(tariff, seconds);
    const RecordCharges charges{telecom, ServiceCharge(tariff, seconds, usedInMonth)};
    // Costs that the totals could not read back are never written: only a price from a file
    // written by hand comes near, the service dialog's fields hold far less.
    if (!charges.FitAnAmount()) {
        throw ConversionError(QStringLiteral("The costs of a session of ") +
                              SecondsToDuration(seconds) + QStringLiteral(" under the tariff of ") +
                              tariff.id +
                              QStringLiteral(" are beyond the largest amount: its price cannot "
                                             "be right"));
    }
    return charges;
}

QString TariffEngine::CostText(const TariffTerms& tariff, qint64 seconds, const QString& momentText,
                               const AllowanceUsedFn& allowanceUsed) {
    return ChargesOf(tariff, seconds,
                     [&](const QString& id, int startDay) {
                         return allowanceUsed(id, momentText, startDay);
                     })
        .Text();
}

qint64 TariffEngine::NegotiationDelayOf(const QString& serviceRecord, bool addDelay) {
    if (!addDelay) {
        return 0;
    }
    return WholeNumberValue(TabFieldView(serviceRecord, ServiceField::NegDelay)) * 1000;
}

qint64 TariffEngine::AllowanceUsedBefore(const QString& id, const QString& momentText,
                                         int startDay) {
    // The start day is no part of the entry: the same id and moment text find it whatever day is
    // passed. Any change of the log since the entry was made leaves it stale.
    if (cache_.filled && cache_.logRevision == logLines_.Revision() && cache_.id == id &&
        cache_.momentText == momentText) {
        return cache_.used;
    }
    if (const std::optional<qint64> known =
            shortcut_ ? shortcut_(id, momentText, startDay) : std::nullopt) {
        cache_ = AllowanceCache{id, momentText, *known, logLines_.Revision(), true};
        return *known;
    }
    const Moment current = TextToMoment(momentText, CurrentYear());
    qint64 used = 0;
    for (const QStringView line : logLines_.Lines()) {
        if (TabFieldView(line, LogField::Id) != id) {
            continue;
        }
        const Moment began = RecordMoment(line);
        // The log is in moment order, so no later record of the id began before the moment.
        if (!(began < current)) {
            break;
        }
        if (IsInBillingMonth(current, began, startDay)) {
            used += DurationToSeconds(TabFieldView(line, LogField::Duration));
        }
    }
    cache_ = AllowanceCache{id, momentText, used, logLines_.Revision(), true};
    return used;
}

void TariffEngine::EmptyAllowanceCache() {
    cache_ = AllowanceCache{};
}

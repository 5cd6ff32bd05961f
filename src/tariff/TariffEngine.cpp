#include "tariff/TariffEngine.h"

#include "platform/Clock.h"
#include "platform/UserPrompts.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/ServiceValidity.h"
#include "tariff/TelecomCharge.h"
#include "tariff/TextConversions.h"

#include <optional>

TariffEngine::TariffEngine(const RecordList& serviceDefs, Clock& clock, UserPrompts& prompts)
    : serviceDefs_(serviceDefs)
    , clock_(clock)
    , prompts_(prompts)
    , table_(serviceDefs) {
}

Moment TariffEngine::PresentMoment() const {
    const QDateTime now = clock_.Now();
    return Moment{now.date(), now.time()};
}

CurrentYearFn TariffEngine::CurrentYear() const {
    // The clock is read when the function is called, not when it is made. It captures this, so it
    // must not be kept beyond the engine's life.
    return [this] {
        return clock_.Now().date().year();
    };
}

// The moment is asked for at the first record of the id, so a text that is no moment fails there.
template <typename MomentFn>
int TariffEngine::FirstValidIndex(QStringView id, const MomentFn& moment) {
    // The loop walks a list inside table_, and At reads the table anew if ServiceDefs has changed,
    // so ServiceDefs must stay unchanged while the loop runs.
    for (const int index : table_.IndicesOf(id)) {
        if (IsServiceValidAt(table_.At(index), moment())) {
            return index;
        }
    }
    return -1;
}

int TariffEngine::ValidServiceIndex(const QString& id, const QString& momentText) {
    // Converted at most once and reused for the later records of the id. An id without records
    // gives -1 even when the text is unreadable.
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
    // Set before the search, so a text that fails to convert leaves it true and lastServiceIndex_
    // as it was.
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
    // 0 is also the index of the first record, so a caller tells a miss from a hit by
    // ServiceFound(). lastServiceIndex_ keeps the last hit.
    return 0;
}

AllowanceUsedFn TariffEngine::SourcedAllowance() const {
    if (allowanceSource_) {
        return allowanceSource_;
    }
    // An empty log: nothing used, once the moment has been read as the log's reading reads it.
    return [this](const QString&, const QString& momentText, int) {
        TextToMoment(momentText, CurrentYear());
        return qint64{0};
    };
}

QString TariffEngine::RecordCosts(int serviceIndex, const QString& durationText,
                                  const QString& momentText) {
    return RecordCosts(serviceIndex, durationText, momentText, SourcedAllowance());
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
    return CostText(ReadTariffTerms(serviceRecord), seconds, momentText, SourcedAllowance());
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
    // Binds the moment text, so the charge code passes only an id and a start day and the text is
    // converted only if the allowance is asked for.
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
    // A field of 5 gives 5000. The field is converted only when the delay is wanted, so an
    // unreadable one throws only then.
    return WholeNumberValue(TabFieldView(serviceRecord, ServiceField::NegDelay)) * 1000;
}

#include "log/LineRecost.h"

#include "log/MomentOrder.h"
#include "log/Recosting.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "tariff/TariffEngine.h"

LineRecost::LineRecost(TariffEngine& engine, int position)
    : engine_(engine)
    , currentYear_(engine.CurrentYear())
    , yearOfLine_([this] {
        yearRead_ = true;
        return currentYear_();
    })
    , position_(position) {
}

// The moment that the tariff was found by is the one the allowance reads from the line, unless
// its date has no year: that reading takes the present year, the tariff's the engine's.
QStringView LineRecost::Add(QStringView line) {
    if (count_++ < position_) {
        allowance_.Add(line);
        return line;
    }
    // A line that cannot be costed is read as it stands, for the questions it would end.
    const LogFieldViews fields = SplitLogFields(line);
    yearRead_ = false;
    RecordBegan moments(fields[LogField::Date], fields[LogField::Time], yearOfLine_);
    try {
        const int serviceIndex = engine_.FindValidService(fields[LogField::Id], moments);
        RecostedLine(
            engine_, fields, moments, serviceIndex,
            [this](const QString& id, const Moment& current, int startDay) {
                return allowance_.UsedBefore(id, current, startDay);
            },
            rebuilt_);
    } catch (const BrevolantError&) {
        allowance_.Add(line, fields);
        throw;
    }
    std::optional<qint64> began;
    try {
        const qint64 key = MomentOrder::KeyOf(moments.Validity());
        if (!yearRead_) {
            began = key;
        }
    } catch (const ConversionError&) {
        // The allowance reads the line itself, and finds its moment unreadable as well.
    }
    // A rebuilt line keeps the fields that the allowance reads unless it was cut, to 255
    // characters or to 254 before a surrogate pair.
    if (rebuilt_.size() < MaxLineLength - 1) {
        allowance_.Add(rebuilt_, fields, began);
    } else {
        allowance_.Add(rebuilt_);
    }
    return rebuilt_;
}

void LineRecost::Skip(QStringView line) {
    ++count_;
    allowance_.Add(line);
}

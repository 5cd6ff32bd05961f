#include "log/LineRecost.h"

#include "log/Recosting.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "tariff/TariffEngine.h"

LineRecost::LineRecost(TariffEngine& engine, int position)
    : engine_(engine)
    , currentYear_(engine.CurrentYear())
    , position_(position) {
}

QStringView LineRecost::Add(QStringView line) {
    if (count_++ < position_) {
        allowance_.Add(line);
        return line;
    }
    // A line that cannot be costed is read as it stands, for the questions it would end.
    const LogFieldViews fields = SplitLogFields(line);
    try {

        RecordBegan began(fields[LogField::Date], fields[LogField::Time], currentYear_);
        const int serviceIndex = engine_.FindValidService(fields[LogField::Id], began);
        RecostedLine(
            engine_, fields, began, serviceIndex,
            [this](const QString& id, const Moment& current, int startDay) {
                return allowance_.UsedBefore(id, current, startDay);
            },
            rebuilt_);
    } catch (const BrevolantError&) {
        allowance_.Add(line, fields);
        throw;
    }
    // A rebuilt line keeps the fields that the allowance reads unless it was cut, to 255
    // characters or to 254 before a surrogate pair.
    if (rebuilt_.size() < MaxLineLength - 1) {
        allowance_.Add(rebuilt_, fields);
    } else {
        allowance_.Add(rebuilt_);
    }
    return rebuilt_;
}

void LineRecost::Skip(QStringView line) {
    ++count_;
    allowance_.Add(line);
}

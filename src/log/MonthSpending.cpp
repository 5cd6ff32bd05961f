/*
 * Sums the log records that begin within a span, for one id or for all. SpendingSince walks back
 * from the newest line to find where to start, then feeds the lines forward through
 * MonthSpendingSum, which filters each again.
 */
#include "log/MonthSpending.h"

#include "records/AsciiCapitals.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

#include <optional>

MonthSpendingSum::MonthSpendingSum(const Moment& start, QStringView id,
                                   const std::optional<Moment>& last)
    : start_(start)
    , last_(last)
    , wanted_(AsciiCapitals(id)) {
}

void MonthSpendingSum::Add(QStringView logLine) {
    const std::optional<Moment> began = ReadableRecordMoment(logLine);
    // Both bounds are inclusive: a record beginning exactly at the start or at the last moment
    // counts.
    if (!began || *began < start_ || (last_ && *last_ < *began) ||
        (!wanted_.isEmpty() && AsciiCapitals(TabFieldView(logLine, LogField::Id)) != wanted_)) {
        return;
    }
    try {
        sum_.Add(logLine);
    } catch (const ConversionError&) {
        return;
    }
}

TotalsSum SpendingSince(const RecordList& lines, const Moment& start, QStringView id) {
    int first = lines.Count();
    while (first > 0) {
        const std::optional<Moment> began = ReadableRecordMoment(lines.View(first - 1));
        // A line whose moment does not read does not end the walk, as earlier lines may still
        // belong; Add leaves it out later.
        if (began && *began < start) {
            break;
        }
        --first;
    }
    MonthSpendingSum sum(start, id);
    for (int row = first; row < lines.Count(); ++row) {
        sum.Add(lines.View(row));
    }
    return sum.Sum();
}

#include "log/MonthSpending.h"

#include "records/AsciiCapitals.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

#include <optional>

TotalsSum SpendingSince(const RecordList& lines, const Moment& start, QStringView id) {
    int first = lines.Count();
    while (first > 0) {
        const std::optional<Moment> began = ReadableRecordMoment(lines.View(first - 1));
        if (began && *began < start) {
            break;
        }
        --first;
    }
    const QString wanted = AsciiCapitals(id);
    TotalsSum sum;
    for (int row = first; row < lines.Count(); ++row) {
        const LineView line = lines.View(row);
        if (!ReadableRecordMoment(line) ||
            (!id.isEmpty() && AsciiCapitals(TabFieldView(line, LogField::Id)) != wanted)) {
            continue;
        }
        try {
            sum.Add(line);
        } catch (const ConversionError&) {
            continue;
        }
    }
    return sum;
}

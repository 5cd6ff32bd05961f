#include "timing/SessionRecords.h"

#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

#include <QDateTime>
#include <optional>

namespace {

constexpr qsizetype MaxDateTextLength = 12;

} // namespace

QString SessionDateText(const QDateTime& moment) {
    return ShortDateText(moment.date()).left(MaxDateTextLength);
}

int RecordsStartedAt(const RecordList& log, const QString& dateText, const QString& timeText,
                     const QString& id) {
    // Without a readable start every record is read.
    const std::optional<Moment> start = ReadableRecordMoment(QString(dateText + u'\t' + timeText));
    int count = 0;
    for (int i = log.Count() - 1; i >= 0; --i) {
        const LineView line = log.View(i);
        if (TabFieldView(line, LogField::Date) == dateText &&
            TabFieldView(line, LogField::Time) == timeText &&
            TabFieldView(line, LogField::Id) == id) {
            ++count;
            continue;
        }
        const std::optional<Moment> began = start ? ReadableRecordMoment(line) : std::nullopt;
        if (began && *began < *start) {
            break;
        }
    }
    return count;
}

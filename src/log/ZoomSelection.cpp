/*
 * Reads the prefix and the date texts once into a ZoomMatch, then asks that object about each line
 * in turn. Entry i of the result belongs to line i of the list. An empty prefix ends the work
 * before the dates are read.
 */
#include "log/ZoomSelection.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/Moment.h"
#include "tariff/TextConversions.h"

namespace {

// Only the first character counts: " 1.2" is empty, "1 " is not.
bool IsEmptyField(const QString& text) {
    return text.isEmpty() || text.at(0) == u' ';
}

} // namespace

std::optional<ZoomMatch> ZoomMatch::Of(const QString& prefix, const QString& earlyText,
                                       const QString& lateText) {
    if (prefix.isEmpty()) {
        return std::nullopt;
    }
    const Moment earliest{IsEmptyField(earlyText) ? QDate(ZoomEarliestYear, 1, 1)
                                                  : TextToDate(earlyText),
                          QTime(0, 0)};
    // The end of the day is added as text before the conversion, so a row at 23:59:59 of that day
    // still matches.
    const Moment latest = IsEmptyField(lateText)
                              ? Moment{QDate(ZoomLatestYear, 1, 1), QTime(0, 0)}
                              : TextToMoment(QString(lateText + QStringLiteral(" 23:59:59")));
    return ZoomMatch(prefix, earliest, latest);
}

bool ZoomMatch::Selects(QStringView line) const {
    // The prefix is compared first, so a line of another service is refused without its moment
    // being read.
    if (!TabFieldView(line, LogField::ServiceName).startsWith(prefix_, Qt::CaseSensitive)) {
        return false;
    }
    const Moment began = RecordMoment(line);
    return earliest_ <= began && began <= latest_;
}

std::optional<QList<bool>> ZoomSelection(const RecordList& lines, const QString& prefix,
                                         const QString& earlyText, const QString& lateText) {
    const std::optional<ZoomMatch> zoom = ZoomMatch::Of(prefix, earlyText, lateText);
    if (!zoom) {
        return std::nullopt;
    }
    QList<bool> selected(lines.Count(), false);
    for (int row = 0; row < lines.Count(); ++row) {
        selected[row] = zoom->Selects(lines.View(row));
    }
    return selected;
}

/*
 * Selects log rows by a service name prefix and a span of moments with both ends included.
 * ZoomSelection has ZoomMatch::Of turn the two texts into bounds once, then asks Selects about
 * each row. Between builds a match from days already read and goes through no text.
 */
#include "log/ZoomSelection.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/Moment.h"
#include "tariff/TextConversions.h"

bool IsOpenZoomDate(QStringView text) {
    return text.isEmpty() || text.at(0) == u' ';
}

std::optional<ZoomMatch> ZoomMatch::Of(const QString& prefix, const QString& earlyText,
                                       const QString& lateText) {
    if (prefix.isEmpty()) {
        return std::nullopt;
    }
    const Moment earliest{IsOpenZoomDate(earlyText) ? QDate(ZoomEarliestYear, 1, 1)
                                                    : TextToDate(earlyText),
                          QTime(0, 0)};
    // The time is added to the text before it is read, so the whole last day counts. An open bound
    // is a midnight, so one second past it on 1 January 2050 is already outside.
    const Moment latest = IsOpenZoomDate(lateText)
                              ? Moment{QDate(ZoomLatestYear, 1, 1), QTime(0, 0)}
                              : TextToMoment(QString(lateText + QStringLiteral(" 23:59:59")));
    return ZoomMatch(prefix, earliest, latest);
}

ZoomMatch ZoomMatch::Between(const QString& prefix, const std::optional<QDate>& first,
                             const std::optional<QDate>& last) {
    return ZoomMatch(prefix, Moment{first.value_or(QDate(ZoomEarliestYear, 1, 1)), QTime(0, 0)},
                     last ? Moment{*last, QTime(23, 59, 59)}
                          : Moment{QDate(ZoomLatestYear, 1, 1), QTime(0, 0)});
}

bool ZoomMatch::Selects(QStringView line) const {
    // The name is tested first, so a line of another service never has its moment read and cannot
    // throw for it.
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

#include "log/ZoomSelection.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/Moment.h"
#include "tariff/TextConversions.h"

namespace {

bool IsEmptyField(const QString& text) {
    return text.isEmpty() || text.at(0) == u' ';
}

} // namespace

std::optional<QList<bool>> ZoomSelection(const RecordList& lines, const QString& prefix,
                                         const QString& earlyText, const QString& lateText) {
    if (prefix.isEmpty()) {
        return std::nullopt;
    }
    const Moment earliest{IsEmptyField(earlyText) ? QDate(ZoomEarliestYear, 1, 1)
                                                  : TextToDate(earlyText),
                          QTime(0, 0)};
    const Moment latest = IsEmptyField(lateText)
                              ? Moment{QDate(ZoomLatestYear, 1, 1), QTime(0, 0)}
                              : TextToMoment(QString(lateText + QStringLiteral(" 23:59:59")));
    QList<bool> selected(lines.Count(), false);
    for (int row = 0; row < lines.Count(); ++row) {
        const QString& line = lines.Get(row);
        if (!TabField(line, LogField::ServiceName).startsWith(prefix, Qt::CaseSensitive)) {
            continue;
        }
        const Moment began = RecordMoment(line);
        selected[row] = earliest <= began && began <= latest;
    }
    return selected;
}

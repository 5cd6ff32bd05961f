#include "CliSelection.h"

#include "CliCommand.h"
#include "CliContext.h"
#include "log/ZoomSelection.h"
#include "records/RecordList.h"

#include <algorithm>

namespace {

const QString Rows = QStringLiteral("--rows");
const QString Zoom = QStringLiteral("--zoom");
const QString Between = QStringLiteral("--between");
const QString And = QStringLiteral("--and");

int RowNumber(const QString& text, const QString& list) {
    bool ok = false;
    const int row = text.toInt(&ok);
    // toInt takes a sign and blanks; a row number is digits only.
    if (!ok || text.isEmpty() ||
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); })) {
        throw CliUsageError{QStringLiteral("bad row list ") + list};
    }
    return row;
}

} // namespace

QStringList SelectionOptions() {
    return {Rows, Zoom, Between, And};
}

QList<int> ParseRowList(const QString& text, int rowCount) {
    struct Range {
        int first;
        int last;
    };
    // Every item is read before any row is looked at, so that a list that is not one is reported
    // as such wherever its fault lies.
    QList<Range> ranges;
    for (const QString& item : text.split(u',')) {
        const qsizetype dash = item.indexOf(u'-');
        if (dash < 0) {
            const int row = RowNumber(item, text);
            ranges.append({row, row});
            continue;
        }
        const int first = RowNumber(item.left(dash), text);
        const int last = RowNumber(item.mid(dash + 1), text);
        if (last < first) {
            throw CliUsageError{QStringLiteral("bad row list ") + text};
        }
        ranges.append({first, last});
    }
    // A range is checked before it is counted out: one that reaches past the end could otherwise
    // ask for billions of rows.
    QList<int> rows;
    for (const Range& range : ranges) {
        if (range.last >= rowCount) {
            throw CliUsageError{QStringLiteral("row ") +
                                QString::number(std::max(range.first, rowCount)) +
                                QStringLiteral(" is past the end of the log (") +
                                QString::number(rowCount) + QStringLiteral(" records)")};
        }
        for (int row = range.first; row <= range.last; ++row) {
            rows << row;
        }
    }
    return rows;
}

QList<int> SelectedRows(const CliContext& context, const RecordList& lines) {
    const std::optional<QString> rows = context.Option(Rows);
    const std::optional<QString> zoom = context.Option(Zoom);
    if (rows && zoom) {
        throw CliUsageError{QStringLiteral("--rows and --zoom cannot be given together")};
    }
    if (!zoom && (context.Option(Between) || context.Option(And))) {
        throw CliUsageError{QStringLiteral("--between and --and belong to --zoom")};
    }
    if (rows) {
        return ParseRowList(*rows, lines.Count());
    }
    if (!zoom) {
        return {};
    }
    const std::optional<QList<bool>> marks =
        ZoomSelection(lines, *zoom, context.Option(Between).value_or(QString()),
                      context.Option(And).value_or(QString()));
    QList<int> selected;
    for (qsizetype row = 0; marks && row < marks->size(); ++row) {
        if (marks->at(row)) {
            selected << static_cast<int>(row);
        }
    }
    return selected;
}

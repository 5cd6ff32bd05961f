#include "CliSelection.h"

#include "CliCommand.h"
#include "CliContext.h"
#include "CliDates.h"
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
    // A number too large for an int leaves ok false, so it is refused as a bad list.
    const int row = text.toInt(&ok);
    // toInt takes a sign and blanks; a row number is digits only.
    if (!ok || text.isEmpty() ||
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); })) {
        throw CliUsageError{QStringLiteral("bad row list ") + list};
    }
    return row;
}

using Range = StreamedSelection::Range;

// Every item is read before any row is looked at, so that a list that is not one is reported as
// such wherever its fault lies.
QList<Range> RowRanges(const QString& text) {
    QList<Range> ranges;
    // split keeps empty items, so "1,,2" or a trailing comma reaches RowNumber as empty text and
    // is refused.
    for (const QString& item : text.split(u',')) {
        // Only the first dash splits: "5-9" gives 5 and 9, while "-3" leaves an empty first part
        // and "1-2-3" a last part of "2-3", both refused.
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
    return ranges;
}

// A range is checked before it is counted out: one that reaches past the end could otherwise
// ask for billions of rows.
void CheckWithin(const QList<Range>& ranges, int rowCount) {
    for (const Range& range : ranges) {
        // The message names the first row that is missing: with 10 records, 8-12 reports row 10
        // and 15-20 reports row 15.
        if (range.last >= rowCount) {
            throw CliUsageError{QStringLiteral("row ") +
                                QString::number(std::max(range.first, rowCount)) +
                                QStringLiteral(" is past the end of the log (") +
                                QString::number(rowCount) + QStringLiteral(" records)")};
        }
    }
}

void CheckCombination(const CliContext& context) {
    if (context.Option(Rows) && context.Option(Zoom)) {
        throw CliUsageError{QStringLiteral("--rows and --zoom cannot be given together")};
    }
    if (context.Option(Rows) && (context.Option(Between) || context.Option(And))) {
        throw CliUsageError{QStringLiteral("--rows and a date range cannot be given together")};
    }
}

// A date option left out, empty or beginning with a blank leaves its bound open, as the zoom
// dialog's empty field does.
std::optional<QDate> DateBound(const CliContext& context, const QString& option) {
    const std::optional<QString> text = context.Option(option);
    if (!text || IsOpenZoomDate(*text)) {
        return std::nullopt;
    }
    return CliDate(*text);
}

// A prefix without dates selects as the zoom dialog does, an empty one nothing; dates select
// the records of their days, of the prefix when one is given and of any name without one.
std::optional<ZoomMatch> ZoomOf(const CliContext& context) {
    const std::optional<QString> zoom = context.Option(Zoom);
    const bool dated = context.Option(Between) || context.Option(And);
    if (!dated && (!zoom || zoom->isEmpty())) {
        return std::nullopt;
    }
    return ZoomMatch::Between(zoom.value_or(QString()), DateBound(context, Between),
                              DateBound(context, And));
}

} // namespace

QStringList SelectionOptions() {
    return {Rows, Zoom, Between, And};
}

bool SelectionGiven(const CliContext& context) {
    const QStringList options = SelectionOptions();
    return std::any_of(options.cbegin(), options.cend(),
                       [&context](const QString& option) { return context.Option(option); });
}

QList<int> ParseRowList(const QString& text, int rowCount) {
    const QList<Range> ranges = RowRanges(text);
    CheckWithin(ranges, rowCount);
    // Rows keep the order of the list, repeats included: "3,1-2,3" gives 3, 1, 2, 3.
    QList<int> rows;
    for (const Range& range : ranges) {
        for (int row = range.first; row <= range.last; ++row) {
            rows << row;
        }
    }
    return rows;
}

QList<int> SelectedRows(const CliContext& context, const RecordList& lines) {
    CheckCombination(context);
    if (const std::optional<QString> rows = context.Option(Rows)) {
        return ParseRowList(*rows, lines.Count());
    }
    const std::optional<ZoomMatch> zoom = ZoomOf(context);
    QList<int> selected;
    // Without a zoom the loop does not run, so the result is empty, just as for a zoom that
    // matches no record.
    for (int row = 0; zoom && row < lines.Count(); ++row) {
        if (zoom->Selects(lines.View(row))) {
            selected << row;
        }
    }
    return selected;
}

StreamedSelection::StreamedSelection(const CliContext& context) {
    CheckCombination(context);
    if (const std::optional<QString> rows = context.Option(Rows)) {
        ranges_ = RowRanges(*rows);
        ordered_ = ranges_;
        std::sort(ordered_.begin(), ordered_.end(),
                  [](const Range& a, const Range& b) { return a.first < b.first; });
        return;
    }
    zoom_ = ZoomOf(context);
}

bool StreamedSelection::Selects(int row, QStringView line) {
    if (zoom_ && !zoomError_) {
        try {
            return zoom_->Selects(line);
        } catch (const ConversionError& error) {
            // Kept for Finish, so that reading goes on and the rows are all counted. Later rows
            // skip the zoom and find ordered_ empty, so none is selected.
            zoomError_ = error;
        }
        return false;
    }
    // Passed ranges are never looked at again, hence the ascending rows. Overlaps do no harm: a
    // passed range ended before row, and the later ones start no earlier than the one at next_.
    while (next_ < ordered_.size() && ordered_.at(next_).last < row) {
        ++next_;
    }
    return next_ < ordered_.size() && ordered_.at(next_).first <= row;
}

void StreamedSelection::Finish(int rowCount) const {
    // Checked in the order of the list, not the sorted one, so that the row named is the one
    // SelectedRows would name.
    CheckWithin(ranges_, rowCount);
    if (zoomError_) {
        throw *zoomError_;
    }
}

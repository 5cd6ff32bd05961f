#pragma once

#include "log/ZoomSelection.h"
#include "records/Errors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class CliContext;
class RecordList;

// The selection options of the commands that take the rows the totals count: --rows LIST (row
// numbers from 0, such as 0,3,5-9) or --zoom PREFIX with --between DATE and --and DATE as the
// zoom dialog takes them, the dates alone selecting by dates; a DATE in the user's short form
// or as YYYY-MM-DD. Without any, no row is selected and the whole log counts.
QStringList SelectionOptions();

// Whether any of the selection options is given.
bool SelectionGiven(const CliContext& context);

// The rows of a list of a log of rowCount records. Throws CliUsageError for a list that is not
// row numbers and ranges joined by commas, or that names a row past the end of the log.
QList<int> ParseRowList(const QString& text, int rowCount);

// The rows selected by the options. Throws CliUsageError for a bad combination or a row past the
// end of the log, ConversionError for a zoom date that does not read.
QList<int> SelectedRows(const CliContext& context, const RecordList& lines);

// The rows selected by the options for a log read a line at a time, which tells its size only
// at the end: each row is told in order as its line is read, and the errors that need the
// whole log wait for the end, so that they are the errors SelectedRows gives.
class StreamedSelection {
public:
    // Throws CliUsageError for a bad combination or a list that is not one, ConversionError for a
    // zoom date that does not read.
    explicit StreamedSelection(const CliContext& context);

    // Whether the row, the next from 0, is selected.
    bool Selects(int row, QStringView line);
    // Throws what SelectedRows throws once the log's rows have all been told: CliUsageError for
    // a row past the end, ConversionError for the first zoom candidate whose moment does not
    // read.
    void Finish(int rowCount) const;

    struct Range {
        int first;
        int last;
    };

private:
    // The ranges as the list gives them, and the same in order of their first rows.
    QList<Range> ranges_;
    QList<Range> ordered_;
    qsizetype next_ = 0;
    std::optional<ZoomMatch> zoom_;
    std::optional<ConversionError> zoomError_;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CliContext;
class RecordList;

// The selection options of the commands that take the rows the totals count: --rows LIST (row
// numbers from 0, such as 0,3,5-9) or --zoom PREFIX with --between DATE and --and DATE as the
// zoom dialog takes them. Without either, no row is selected and the whole log counts.
QStringList SelectionOptions();

// The rows of a list of a log of rowCount records. Throws CliUsageError for a list that is not
// row numbers and ranges joined by commas, or that names a row past the end of the log.
QList<int> ParseRowList(const QString& text, int rowCount);

// The rows selected by the options. Throws CliUsageError for a bad combination or a row past the
// end of the log, ConversionError for a zoom date that does not read.
QList<int> SelectedRows(const CliContext& context, const RecordList& lines);

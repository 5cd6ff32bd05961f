#pragma once

#include <QList>

class PrintSeam;
class QDateTime;
class QPrinter;
class RecordList;
class UserPrompts;
struct TotalsTexts;

// Print: asks for the printer in the print dialog and prints the usage report on it as one job
// titled PrintJobTitle, its totals line copied from the totals bar as it stands. Returns whether
// it was printed.
bool PrintUsageReport(QPrinter& printer, PrintSeam& dialogs, const RecordList& logLines,
                      const QList<int>& selectedRows, const TotalsTexts& totalsShown,
                      const QDateTime& produced, UserPrompts& prompts);

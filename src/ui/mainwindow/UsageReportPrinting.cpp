/*
 * Hands PrintOnChosenPrinter a callback that builds the usage report from the selected rows and
 * prints it on the text channel it is given.
 */
#include "ui/mainwindow/UsageReportPrinting.h"

#include "log/UsageReport.h"
#include "ui/common/ChosenPrinter.h"

void PrintUsageReport(QPrinter& printer, PrintSeam& dialogs, const RecordList& logLines,
                      const QList<int>& selectedRows, const TotalsTexts& totalsShown,
                      const QDateTime& produced, UserPrompts& prompts) {
    PrintOnChosenPrinter(printer, dialogs, prompts, [&](TextPrinter& channel) {
        MakeUsageReport(logLines, selectedRows, totalsShown, produced).PrintOn(channel);
    });
}

/*
 * Builds the usage report inside the callback given to PrintOnChosenPrinter, prints it on the
 * channel that call supplies, and returns the call's result unchanged.
 */
#include "ui/mainwindow/UsageReportPrinting.h"

#include "log/UsageReport.h"
#include "ui/common/ChosenPrinter.h"

bool PrintUsageReport(QPrinter& printer, PrintSeam& dialogs, const RecordList& logLines,
                      const QList<int>& selectedRows, const TotalsTexts& totalsShown,
                      const QDateTime& produced, UserPrompts& prompts) {
    return PrintOnChosenPrinter(printer, dialogs, prompts, [&](TextPrinter& channel) {
        MakeUsageReport(logLines, selectedRows, totalsShown, produced).PrintOn(channel);
    });
}

#include "ui/mainwindow/UsageReportPrinting.h"

#include "log/UsageReport.h"
#include "platform/TextPrinter.h"
#include "platform/UserPrompts.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/PrintSeam.h"

#include <QPrinter>

void PrintUsageReport(QPrinter& printer, PrintSeam& dialogs, const RecordList& logLines,
                      const QList<int>& selectedRows, const TotalsTexts& totalsShown,
                      const QDateTime& produced, UserPrompts& prompts) {
    if (!dialogs.ChoosePrinter(printer)) {
        return;
    }
    const BusyCursor busy;
    const QStringList lines = UsageReportLines(logLines, selectedRows, totalsShown, produced);
    TextPrinter channel(printer);
    if (!channel.Begin(UsageReportJobTitle.toString())) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        prompts.Error(u"The printer " + target + u" cannot be opened");
        return;
    }
    for (const QString& line : lines) {
        channel.WriteLine(line);
    }
    channel.End();
}

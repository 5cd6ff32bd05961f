#include "CliCommand.h"
#include "CliContext.h"
#include "CliDrawing.h"
#include "CliSelection.h"
#include "StreamedLog.h"
#include "log/Totals.h"
#include "log/UsageReportWriter.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>

namespace {

// The report's lines are written as the log is read, so that neither is held whole. The totals
// row and the marker of a selection need every row, and an error must leave nothing written, as
// the report made whole fails before it is printed: the log is read once for the totals and the
// selection, and again for the rows.
void PrintStreamedReport(CliContext& context) {
    StreamedLog log(context);
    LineTotals sum;
    {
        StreamedSelection selection(context);
        int row = 0;
        log.ReadLines([&](QStringView line) { sum.Add(line, selection.Selects(row++, line)); });
        selection.Finish(row);
    }
    const TotalsTexts totals = sum.Texts();
    const bool selectionMode = sum.SelectionMode();
    context.Out().flush();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        return;
    }
    UsageReportWriter writer(out, SystemClock().Now(), totals, selectionMode);
    StreamedSelection selection(context);
    int row = 0;
    log.ReadLines([&](QStringView line) {
        if (!selectionMode || selection.Selects(row++, line)) {
            writer.Add(line);
        }
    });
    writer.Finish();
}

// The totals line copies the totals of the same rows, as the window's bar shows them.
int RunReport(CliContext& context) {
    if (context.Option(QStringLiteral("--pdf"))) {
        return WriteReportPdf(context);
    }
    PrintStreamedReport(context);
    return 0;
}

const CliRegistration Report{
    {QStringLiteral("report"),
     QStringLiteral("[--pdf FILE] [SELECTION]"),
     QStringLiteral("print the usage report's lines, or print the report to a PDF file"),
     SelectionOptions() << QStringLiteral("--pdf"),
     {},
     RunReport}};

} // namespace

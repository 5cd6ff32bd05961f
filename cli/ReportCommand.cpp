#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "CliPdf.h"
#include "CliSelection.h"
#include "StreamedLog.h"
#include "log/Totals.h"
#include "log/UsageReport.h"
#include "log/UsageReportWriter.h"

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

// The totals line copies the totals of the same rows, as the window's bar shows them. The
// printed report lays its columns out as wide as their widest text, so it is made whole.
int RunReport(CliContext& context) {
    const std::optional<QString> pdf = context.Option(QStringLiteral("--pdf"));
    if (!pdf) {
        PrintStreamedReport(context);
        return 0;
    }
    CliLog log(context);
    const QList<int> selected = SelectedRows(context, log.Lines());
    const UsageReport report = MakeUsageReport(
        log.Lines(), selected, UpdateTotals(log.Lines(), selected), SystemClock().Now());
    PrintToPdf(*pdf, [&report](TextPrinter& channel) { report.PrintOn(channel); });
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

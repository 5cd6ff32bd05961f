/*
 * Builds the usage report of the log, or of the selected rows, and sends it either line by line to
 * the output or through PrintOn into a PDF.
 */
#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "CliPdf.h"
#include "CliSelection.h"
#include "log/Totals.h"
#include "log/UsageReport.h"

#include <QDateTime>

namespace {

// The totals line copies the totals of the same rows, as the window's bar shows them.
int RunReport(CliContext& context) {
    CliLog log(context);
    const QList<int> selected = SelectedRows(context, log.Lines());
    // The report is complete before a PDF is begun, so an error in the selection or the totals
    // leaves an existing file at that path as it was.
    const UsageReport report = MakeUsageReport(
        log.Lines(), selected, UpdateTotals(log.Lines(), selected), SystemClock().Now());
    const std::optional<QString> pdf = context.Option(QStringLiteral("--pdf"));
    if (pdf) {
        PrintToPdf(*pdf, [&report](TextPrinter& channel) { report.PrintOn(channel); });
        return 0;
    }
    for (const QString& line : report.Lines()) {
        context.Out() << line << u'\n';
    }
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

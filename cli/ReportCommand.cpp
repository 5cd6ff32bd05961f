#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "CliSelection.h"
#include "log/Totals.h"
#include "log/UsageReport.h"
#include "platform/TextPrinter.h"
#include "records/Errors.h"

#include <QDateTime>
#include <QPdfWriter>

namespace {

void PrintToPdf(const QStringList& report, const QString& path) {
    QPdfWriter writer(path);
    TextPrinter printer(writer);
    if (!printer.Begin(UsageReportJobTitle.toString())) {
        throw FileError(QStringLiteral("Cannot create file ") + path);
    }
    for (const QString& line : report) {
        printer.WriteLine(line);
    }
    printer.End();
}

// The totals line copies the totals of the same rows, as the window's bar shows them.
int RunReport(CliContext& context) {
    CliLog log(context);
    const QList<int> selected = SelectedRows(context, log.Lines());
    const QStringList report = UsageReportLines(
        log.Lines(), selected, UpdateTotals(log.Lines(), selected), SystemClock().Now());
    const std::optional<QString> pdf = context.Option(QStringLiteral("--pdf"));
    if (pdf) {
        PrintToPdf(report, *pdf);
        return 0;
    }
    for (const QString& line : report) {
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

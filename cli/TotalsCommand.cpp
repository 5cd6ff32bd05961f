#include "CliCommand.h"
#include "CliContext.h"
#include "CliSelection.h"
#include "StreamedLog.h"
#include "log/Totals.h"

namespace {

// The log is read a line at a time and summed as it is read, so that it is never held whole.
int RunTotals(CliContext& context) {
    StreamedLog log(context);
    StreamedSelection selection(context);
    LineTotals sum;
    int row = 0;
    log.ReadLines([&](QStringView line) { sum.Add(line, selection.Selects(row++, line)); });
    selection.Finish(row);
    const TotalsTexts totals = sum.Texts();
    context.Out() << totals.Label() << u'\t' << totals.Duration() << u'\t' << totals.TelecomTotal()
                  << u'\t' << totals.ServiceTotal() << u'\t' << totals.GrandTotal() << u'\n';
    return 0;
}

const CliRegistration Totals{
    {QStringLiteral("totals"),
     QStringLiteral("[SELECTION]"),
     QStringLiteral("print the totals bar: label, duration, telecom, service, total"),
     SelectionOptions(),
     {},
     RunTotals}};

} // namespace

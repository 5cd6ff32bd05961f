#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "CliSelection.h"
#include "log/Totals.h"

namespace {

int RunTotals(CliContext& context) {
    CliLog log(context);
    const TotalsTexts totals = UpdateTotals(log.Lines(), SelectedRows(context, log.Lines()));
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

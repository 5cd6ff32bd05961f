#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "CliSelection.h"
#include "log/ExportText.h"

namespace {

int RunExport(CliContext& context) {
    CliLog log(context);
    const QString text = ExportCsvText(log.Lines(), SelectedRows(context, log.Lines()));
    const std::optional<QString> file = context.Option(QStringLiteral("-o"));
    if (file) {
        SaveExportFile(*file, text);
    } else {
        context.Out() << text;
    }
    return 0;
}

const CliRegistration Export{
    {QStringLiteral("export"),
     QStringLiteral("[-o FILE] [SELECTION]"),
     QStringLiteral("write the records as comma-separated text (to standard output)"),
     SelectionOptions() << QStringLiteral("-o"),
     {},
     RunExport}};

} // namespace

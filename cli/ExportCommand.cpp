#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "CliSelection.h"
#include "log/ExportText.h"

namespace {

int RunExport(CliContext& context) {
    CliLog log(context);
    const QList<int> selected = SelectedRows(context, log.Lines());
    const std::optional<QString> file = context.Option(QStringLiteral("-o"));
    if (file) {
        SaveExportFile(*file, log.Lines(), selected);
    } else {
        ExportCsvPieces(log.Lines(), selected,
                        [&context](const QString& piece) { context.Out() << piece; });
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

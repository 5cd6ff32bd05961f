#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "CliSelection.h"
#include "StreamedLog.h"
#include "log/ExportText.h"

namespace {

// Every record is written as it is read, so that the log is never held whole.
void ExportWholeLog(CliContext& context, const std::optional<QString>& file) {
    StreamedLog log(context);
    if (file) {
        SaveExportFile(*file, [&log](const std::function<void(QStringView line)>& add) {
            log.ReadLines(add);
        });
        return;
    }
    CsvPieces pieces([&context](const QString& piece) { context.Out() << piece; });
    log.ReadLines([&pieces](QStringView line) { pieces.Add(line); });
    pieces.Finish();
}

// Whether a selection counts is known only once every row has been looked at, so a selection is
// taken from the log loaded whole.
int RunExport(CliContext& context) {
    const std::optional<QString> file = context.Option(QStringLiteral("-o"));
    if (!SelectionGiven(context)) {
        ExportWholeLog(context, file);
        return 0;
    }
    CliLog log(context);
    const QList<int> selected = SelectedRows(context, log.Lines());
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

/*
 * Prints the clipboard form of the log records as text, with the rows taken from the selection
 * options.
 */
#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "CliSelection.h"
#include "log/ExportText.h"

namespace {

int RunCopy(CliContext& context) {
    // CliLog loads the tariff file too, so the command fails when that file is missing.
    CliLog log(context);
    context.Out() << ClipboardText(log.Lines(), SelectedRows(context, log.Lines()));
    return 0;
}

const CliRegistration Copy{{QStringLiteral("copy"),
                            QStringLiteral("[SELECTION]"),
                            QStringLiteral("print the text that Copy puts on the clipboard"),
                            SelectionOptions(),
                            {},
                            RunCopy}};

} // namespace

/*
 * Runs one print job from dialog to error message; cancelling returns false silently.
 */
#include "ui/common/ChosenPrinter.h"

#include "platform/UserPrompts.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/PrintSeam.h"

#include <QPrinter>

bool PrintOnChosenPrinter(QPrinter& printer, PrintSeam& dialogs, UserPrompts& prompts,
                          const PrintedText& text) {
    if (!dialogs.ChoosePrinter(printer)) {
        return false;
    }
    // Made after the dialog has closed, so the user chooses under the normal cursor.
    const BusyCursor busy;
    TextPrinter channel(printer);
    if (!channel.Print(text)) {
        // A print to file is named by its file.
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        prompts.Error(u"The printer " + target + u" cannot be opened");
        return false;
    }
    return true;
}

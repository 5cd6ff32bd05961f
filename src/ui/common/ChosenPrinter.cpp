#include "ui/common/ChosenPrinter.h"

#include "platform/UserPrompts.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/PrintSeam.h"

#include <QPrinter>

void PrintOnChosenPrinter(QPrinter& printer, PrintSeam& dialogs, UserPrompts& prompts,
                          const std::function<void(const LineWriter&)>& writeLines) {
    if (!dialogs.ChoosePrinter(printer)) {
        return;
    }
    const BusyCursor busy;
    TextPrinter channel(printer);
    if (!channel.Print(writeLines)) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        prompts.Error(u"The printer " + target + u" cannot be opened");
    }
}

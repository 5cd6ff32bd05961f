#pragma once

#include "platform/TextPrinter.h"

class PrintSeam;
class QPrinter;
class UserPrompts;

// Print as every window does it: asks for the printer in the print dialog and, under the busy
// cursor, prints what text writes as one job. A printer that cannot be opened is told to
// the user; what text throws goes on to the caller once the job has ended. Returns whether the
// job was printed.
bool PrintOnChosenPrinter(QPrinter& printer, PrintSeam& dialogs, UserPrompts& prompts,
                          const PrintedText& text);

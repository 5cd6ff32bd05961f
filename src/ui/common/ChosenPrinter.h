#pragma once

#include "platform/TextPrinter.h"

#include <functional>

class PrintSeam;
class QPrinter;
class UserPrompts;

// Print as every window does it: asks for the printer in the print dialog and, under the busy
// cursor, prints what writeLines writes as one job. A printer that cannot be opened is told to
// the user; what writeLines throws goes on to the caller once the job has ended.
void PrintOnChosenPrinter(QPrinter& printer, PrintSeam& dialogs, UserPrompts& prompts,
                          const std::function<void(const LineWriter&)>& writeLines);

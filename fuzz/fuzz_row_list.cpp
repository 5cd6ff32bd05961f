// The --rows list of the batch front end on any text and a log of any size up to a large one:
// a list gives rows of the log, or the usage error, in bounded time and memory.

#include "CliCommand.h"
#include "CliSelection.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int rowCount = input.ConsumeIntegralInRange<int>(0, 65535);
    const QString text = RemainingText(input);
    try {
        for (const int row : ParseRowList(text, rowCount)) {
            Require(row >= 0 && row < rowCount, "a row listed is a row of the log");
        }
    } catch (const CliUsageError&) {
    }
    return 0;
}

#include "CliCommand.h"
#include "CliContext.h"
#include "records/RecordFile.h"

namespace {

// Each line as it is read, so that a file whose text ends early shows what was read of it before
// the command fails.
int RunLines(CliContext& context) {
    RecordFileReader(context.Argument(0, QStringLiteral("FILE"))).ReadLines([&](QStringView line) {
        context.Out() << line << '\n';
    });
    return 0;
}

const CliRegistration Lines{{QStringLiteral("lines"),
                             QStringLiteral("FILE"),
                             QStringLiteral("print the lines of a record file as they are read"),
                             {},
                             {},
                             RunLines}};

} // namespace

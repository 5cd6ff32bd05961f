/*
 * Loads any record file into a RecordList and prints its lines, which shows what loading made of
 * the file.
 */
#include "CliCommand.h"
#include "CliContext.h"
#include "records/RecordList.h"

namespace {

int RunLines(CliContext& context) {
    // Order::Sorted is not asked for here, unlike in the commands that load tariffs.
    RecordList list;
    list.LoadLines(context.Argument(0, QStringLiteral("FILE")));
    for (const QStringView line : list.Lines()) {
        context.Out() << line << '\n';
    }
    return 0;
}

const CliRegistration Lines{{QStringLiteral("lines"),
                             QStringLiteral("FILE"),
                             QStringLiteral("print the lines of a record file as they are read"),
                             {},
                             {},
                             RunLines}};

} // namespace

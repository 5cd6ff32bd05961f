#include "CliCommand.h"
#include "CliContext.h"
#include "TariffFiles.h"
#include "platform/Clock.h"
#include "tariff/TariffEngine.h"

namespace {

// The moment is read in the user's date settings; without one the present moment is meant.
int RunFind(CliContext& context) {
    TariffFiles files(context);
    SystemClock clock;
    TariffEngine engine(files.serviceDefs, files.logLines, clock, context.Prompts());
    const QString moment = context.Arguments().size() > 1 ? context.Arguments().at(1) : QString();
    context.Out() << engine.FindValidService(context.Argument(0, QStringLiteral("ID")), moment)
                  << '\n';
    return 0;
}

const CliRegistration Find{
    {QStringLiteral("find"),
     QStringLiteral("ID [MOMENT]"),
     QStringLiteral("print the index of the tariff of ID valid at MOMENT (default now)"),
     {},
     {},
     RunFind}};

} // namespace

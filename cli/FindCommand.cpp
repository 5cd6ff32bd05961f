#include "CliCommand.h"
#include "CliContext.h"
#include "platform/Clock.h"
#include "records/RecordList.h"
#include "tariff/TariffEngine.h"

namespace {

// The moment is read in the user's date settings; without one the present moment is meant. The
// valid tariff does not depend on the log, which is not read.
int RunFind(CliContext& context) {
    RecordList serviceDefs(RecordList::Order::Sorted);
    serviceDefs.LoadLines(context.ServicesPath());
    SystemClock clock;
    TariffEngine engine(serviceDefs, clock, context.Prompts());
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

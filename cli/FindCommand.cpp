#include "CliCommand.h"
#include "CliContext.h"
#include "CliDates.h"
#include "platform/Clock.h"
#include "records/RecordList.h"
#include "tariff/TariffEngine.h"
#include "tariff/TariffTable.h"

namespace {

// The moment is read in the user's date settings or as ISO 8601; without one the present moment
// is meant. The valid tariff does not depend on the log, which is not read. Where the program
// falls back to the first tariff with a warning, the question has no answer here: an index
// would be taken for one.
int RunFind(CliContext& context) {
    const QString id = context.Argument(0, QStringLiteral("ID"));
    const QString typed = context.Arguments().size() > 1 ? context.Arguments().at(1) : QString();
    const QString moment = CliMomentText(typed);
    const QString servicesPath = context.ServicesPath();
    RecordList serviceDefs(RecordList::Order::Sorted);
    serviceDefs.LoadLines(servicesPath);
    if (TariffTable(serviceDefs).IndicesOf(id).isEmpty()) {
        throw CliUsageError{servicesPath + QStringLiteral(" has no tariff of ") + id};
    }
    SystemClock clock;
    TariffEngine engine(serviceDefs, clock, context.Prompts());
    const int valid = engine.ValidServiceIndex(id, moment);
    if (valid < 0) {
        throw CliNoAnswer{
            QStringLiteral("no tariff of ") + id + QStringLiteral(" is valid ") +
            (typed.isEmpty() ? QStringLiteral("now") : QStringLiteral("at ") + typed)};
    }
    context.Out() << valid << '\n';
    return 0;
}

const CliRegistration Find{
    {QStringLiteral("find"),
     QStringLiteral("ID [MOMENT]"),
     QStringLiteral("print the index of the tariff of ID valid at MOMENT (default now); "
                    "none valid then is an error"),
     {},
     {},
     RunFind}};

} // namespace

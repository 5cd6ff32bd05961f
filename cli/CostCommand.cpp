#include "CliCommand.h"
#include "CliContext.h"
#include "CliDates.h"
#include "CliLog.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

namespace {

int RunCost(CliContext& context) {
    const QString indexText = context.Argument(0, QStringLiteral("INDEX"));
    const QString duration = context.Argument(1, QStringLiteral("DURATION"));
    const QString moment = CliMomentText(context.Argument(2, QStringLiteral("MOMENT")));
    CliLog log(context);
    TariffEngine& engine = log.engine;
    const int index = static_cast<int>(WholeNumberValue(indexText));
    // Read here, since a tariff without a free allowance never asks for the moment.
    TextToMoment(moment);
    context.Out() << engine.RecordCosts(index, duration, moment) << '\n';
    return 0;
}

const CliRegistration Cost{
    {QStringLiteral("cost"),
     QStringLiteral("INDEX DURATION MOMENT"),
     QStringLiteral("print the costs of a session under the tariff at INDEX"),
     {},
     {},
     RunCost}};

} // namespace

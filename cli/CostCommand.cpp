#include "CliCommand.h"
#include "CliContext.h"
#include "CliDates.h"
#include "StreamedLog.h"
#include "log/AllowanceScan.h"
#include "platform/Clock.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

#include <exception>

namespace {

// The log is read as a stream, never held: the costing of one session needs of it only the free
// allowance used before the session's moment, which one reading gives. It is read once whatever
// the costing asks, so that a log that does not read fails the command before any error of the
// costing, as the log loaded whole did.
int RunCost(CliContext& context) {
    const QString indexText = context.Argument(0, QStringLiteral("INDEX"));
    const QString duration = context.Argument(1, QStringLiteral("DURATION"));
    const QString moment = CliMomentText(context.Argument(2, QStringLiteral("MOMENT")));
    StreamedLog log(context);
    SystemClock clock;
    TariffEngine engine(log.ServiceDefs(), clock, context.Prompts());
    bool logRead = false;
    const LogLineReading readLog = [&log](const std::function<void(QStringView)>& take) {
        log.ReadLines(take);
    };
    engine.SetAllowanceSource([&](const QString& id, const QString& momentText, int startDay) {
        const Moment current = TextToMoment(momentText, engine.CurrentYear());
        logRead = true;
        return StreamedAllowanceUsed(readLog, id, current, startDay);
    });
    QString costs;
    try {
        const int index = static_cast<int>(WholeNumberValue(indexText));
        // Read here, since a tariff without a free allowance never asks for the moment.
        TextToMoment(moment);
        costs = engine.RecordCosts(index, duration, moment);
    } catch (const std::exception&) {
        if (!logRead) {
            log.ReadLines([](QStringView) {});
        }
        throw;
    }
    if (!logRead) {
        log.ReadLines([](QStringView) {});
    }
    context.Out() << costs << '\n';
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

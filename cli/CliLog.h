#pragma once

#include "CliContext.h"
#include "TariffFiles.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "tariff/TariffEngine.h"

#include <utility>

// The log store over the tariff file and the usage log, as the log commands use it; saving
// writes the log back to the file it came from.
struct CliLog {
    TariffFiles files;
    SystemClock clock;
    TariffEngine engine;
    LogStore store;

    explicit CliLog(CliContext& context)
        : files(context)
        , engine(files.serviceDefs, clock, context.Prompts())
        , store(engine) {
        store.Lines() = std::move(files.logLines);
        store.SetLogFileName(context.LogPath());
    }

    RecordList& Lines() { return store.Lines(); }
    LogStore& Store() { return store; }
};

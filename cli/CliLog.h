#pragma once

#include "CliContext.h"
#include "TariffFiles.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "tariff/TariffEngine.h"

// The log store over the tariff file and the usage log, as the log commands use it; saving
// writes the log back to the file it came from.
struct CliLog {
    TariffFiles files;
    SystemClock clock;
    TariffEngine engine;
    LogStore store;

    explicit CliLog(CliContext& context)
        : files(context)
        , engine(files.serviceDefs, files.logLines, clock, context.Prompts())
        , store(files.logLines, engine) {
        store.SetLogFileName(context.LogPath());
    }

    RecordList& Lines() { return files.logLines; }
    LogStore& Store() { return store; }
};

#pragma once

#include "CliContext.h"
#include "records/LogFileLines.h"
#include "records/RecordList.h"

// The tariff file and the usage log as the costing commands read them. Both must exist
// ("Cannot open file %s"): unlike the window, which starts a new log under a name that has no
// file yet, a command names a log to read, and one that is not there is a mistyped name.
struct TariffFiles {
    RecordList serviceDefs{RecordList::Order::Sorted};
    RecordList logLines;

    explicit TariffFiles(const CliContext& context) {
        serviceDefs.LoadLines(context.ServicesPath());
        LoadLogFileLines(logLines, context.LogPath());
    }
};

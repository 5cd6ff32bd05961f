#pragma once

#include "QuietPrompts.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "records/RecordList.h"
#include "tariff/TariffEngine.h"

#include <QString>

// The log store over a benchmark's tariff and log files, built as the program builds it: the
// tariffs are read and the log file is named, but the log is not loaded, so that a benchmark
// can time the load itself.
struct BenchLogStore {
    BenchLogStore(const QString& servicesPath, const QString& logPath);

    RecordList services{RecordList::Order::Sorted};
    SystemClock clock;
    QuietPrompts prompts;
    TariffEngine engine{services, clock, prompts};
    LogStore store{engine};
    RecordList& lines = store.Lines();
};

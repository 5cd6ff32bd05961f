#pragma once

#include "ManualClock.h"
#include "RecordLines.h"
#include "RecordingPrompts.h"
#include "log/LogStore.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "tariff/TariffEngine.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

// Record lines and a log store over them for the log tests. Dates are month/day/year with "/",
// the defaults of DateFormat.

// The program's three parts that the log store works with, wired as the timer window wires them.
struct LogFixture {
    RecordList services{RecordList::Order::Sorted};
    ManualClock clock;
    RecordingPrompts prompts;
    TariffEngine engine{services, clock, prompts};
    LogStore store{engine};
    RecordList& lines = store.Lines();

    explicit LogFixture(std::initializer_list<QString> serviceLines = {}) {
        for (const QString& line : serviceLines) {
            services.Add(line);
        }
    }
};

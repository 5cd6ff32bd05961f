#pragma once

#include "CliContext.h"
#include "records/LogFileLines.h"
#include "records/RecordList.h"

#include <QFileInfo>

// A log file that does not exist yet is an empty log.
inline bool LogFileExists(const CliContext& context) {
    return QFileInfo::exists(context.LogPath());
}

// The tariff file and the usage log as the costing commands read them: the tariff file must
// exist ("Cannot open file %s"); a log file that does not exist yet is an empty log.
struct TariffFiles {
    RecordList serviceDefs{RecordList::Order::Sorted};
    RecordList logLines;

    explicit TariffFiles(const CliContext& context) {
        serviceDefs.LoadLines(context.ServicesPath());
        if (LogFileExists(context)) {
            LoadLogFileLines(logLines, context.LogPath());
        }
    }
};

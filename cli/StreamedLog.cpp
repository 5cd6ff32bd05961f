#include "StreamedLog.h"

#include "TariffFiles.h"

StreamedLog::StreamedLog(const CliContext& context) {
    serviceDefs_.LoadLines(context.ServicesPath());
    if (LogFileExists(context)) {
        log_ = std::make_unique<RecordFileReader>(context.LogPath());
    }
}

void StreamedLog::ReadLines(const RecordLineReader::Take& take) {
    if (log_) {
        log_->ReadLines(take);
    }
}

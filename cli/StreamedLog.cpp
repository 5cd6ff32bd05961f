#include "StreamedLog.h"

StreamedLog::StreamedLog(const CliContext& context) {
    serviceDefs_.LoadLines(context.ServicesPath());
    log_ = std::make_unique<RecordFileReader>(context.LogPath());
}

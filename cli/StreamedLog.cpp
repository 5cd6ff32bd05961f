#include "StreamedLog.h"

#include "log/VolumeLine.h"
#include "platform/FileStamp.h"

StreamedLog::StreamedLog(const CliContext& context) {
    serviceDefs_.LoadLines(context.ServicesPath());
    log_ = std::make_unique<RecordFileReader>(context.LogPath());
}

bool ReadVolumeLines(const CliContext& context, const RecordLineReader::Take& take) {
    const QString path = VolumeFileNameFor(context.LogPath());
    if (!FileStamp::Of(path).exists) {
        return false;
    }
    RecordFileReader volumes(path);
    ReadLogFileLines(volumes, take);
    return true;
}

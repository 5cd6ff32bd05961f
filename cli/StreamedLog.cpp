/*
 * Reads the tariff file and opens the log for commands that stream records, guesses the last
 * moment from the log's tail, and reads the volume file beside the log. The volumes are read on
 * the caller's thread or on a second one, by the same function. The second thread shares found_
 * and error_ without a lock, so they are read only after the join.
 */
#include "StreamedLog.h"

#include "log/VolumeLine.h"
#include "platform/FileStamp.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QFile>

StreamedLog::StreamedLog(const CliContext& context)
    : path_(context.LogPath()) {
    serviceDefs_.LoadLines(context.ServicesPath());
    log_ = std::make_unique<RecordFileReader>(path_);
}

// The reader has made sure that the log is a regular file, which opens without waiting.
std::optional<Moment> StreamedLog::LikelyLastMoment() const {
    // A log of 10000 bytes is read from byte 5904, so the first line may be a cut record; the
    // backward search reaches it last.
    constexpr qint64 TailBytes = 4096;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) ||
        (file.size() > TailBytes && !file.seek(file.size() - TailBytes))) {
        return std::nullopt;
    }
    const QStringList lines = SplitRecordText(file.read(TailBytes));
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (const std::optional<Moment> moment = ReadableRecordMoment(*line)) {
            return moment;
        }
    }
    return std::nullopt;
}

namespace {

bool ReadVolumeFile(const QString& logPath, const RecordLineReader::Take& take) {
    const QString path = VolumeFileNameFor(logPath);
    if (!FileStamp::Of(path).exists) {
        return false;
    }
    RecordFileReader volumes(path);
    ReadLogFileLines(volumes, take);
    return true;
}

} // namespace

bool ReadVolumeLines(const CliContext& context, const RecordLineReader::Take& take) {
    return ReadVolumeFile(context.LogPath(), take);
}

// The date format is settled here, once, before a second thread can ask for it.
VolumesAlongside::VolumesAlongside(const CliContext& context, RecordLineReader::Take take) {
    DateFormat::Current();
    thread_ = std::thread([this, path = context.LogPath(), take = std::move(take)] {
        try {
            found_ = ReadVolumeFile(path, take);
        } catch (...) {
            // An exception leaving the thread's function would end the process, so Finish rethrows
            // it instead.
            error_ = std::current_exception();
        }
    });
}

VolumesAlongside::~VolumesAlongside() {
    // Still joinable if Finish was never reached; destroying a joinable std::thread ends the
    // process.
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool VolumesAlongside::Finish() {
    thread_.join();
    if (error_) {
        std::rethrow_exception(error_);
    }
    return found_;
}

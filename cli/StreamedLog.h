#pragma once

#include "CliContext.h"
#include "LinesAhead.h"
#include "records/LogFileLines.h"
#include "records/RecordFile.h"
#include "tariff/Moment.h"

#include <exception>
#include <memory>
#include <optional>
#include <thread>

// The usage log read a line at a time, never held whole, for the commands that go through every
// record once or twice. The files are opened as TariffFiles reads them, and fail as it does: both
// must exist.
class StreamedLog {
public:
    explicit StreamedLog(const CliContext& context);

    // Hands on every record in row order, each cut to a record line's length as a loaded log
    // holds it, from the first record at every call. Throws as RecordFileReader::ReadLines does.
    // The file is read and decoded a batch of lines ahead, on a thread of its own (LinesAhead).
    template <typename Take> void ReadLines(Take&& take) {
        LinesAhead lines(*log_);
        while (const LinesAhead::Batch* batch = lines.Next()) {
            for (qsizetype line = 0; line < batch->Count(); ++line) {
                take(batch->Line(line));
            }
        }
    }

    // The tariff file, read before the log is opened.
    const RecordList& ServiceDefs() const { return serviceDefs_; }

    // The start of the last record of the log's last few KiB whose start reads, read from those
    // bytes alone: a guess at the log's last record, for a reading of the whole log to check.
    std::optional<Moment> LikelyLastMoment() const;

private:
    QString path_;
    RecordList serviceDefs_{RecordList::Order::Sorted};
    std::unique_ptr<RecordFileReader> log_;
};

// The volume file beside the log, read a line at a time by the rule of the log's lines whether
// the log itself is read so or loaded whole; false, and nothing handed on, when the log has none,
// which is a log whose sessions have no volumes. Throws as RecordFileReader::ReadLines does.
bool ReadVolumeLines(const CliContext& context, const RecordLineReader::Take& take);

// The volume file read as ReadVolumeLines reads it, on a thread of its own while the log is read
// on this one: the two files take about as long each, and a command that needs both waits for
// the longer alone. Each line goes to take on that thread, so take must touch only what this
// thread leaves alone until Finish.
class VolumesAlongside {
public:
    VolumesAlongside(const CliContext& context, RecordLineReader::Take take);
    ~VolumesAlongside();
    VolumesAlongside(const VolumesAlongside&) = delete;
    VolumesAlongside& operator=(const VolumesAlongside&) = delete;

    // Waits for the reading to end; whether the log has a volume file. Throws what the reading
    // threw.
    bool Finish();

private:
    std::thread thread_;
    std::exception_ptr error_;
    bool found_ = false;
};

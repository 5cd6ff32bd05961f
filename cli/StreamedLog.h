#pragma once

#include "CliContext.h"
#include "records/LogFileLines.h"
#include "records/RecordFile.h"

#include <memory>

// The usage log read a line at a time, never held whole, for the commands that go through every
// record once or twice. The files are opened as TariffFiles reads them, and fail as it does: both
// must exist.
class StreamedLog {
public:
    explicit StreamedLog(const CliContext& context);

    // Hands on every record in row order, each cut to a record line's length as a loaded log
    // holds it, from the first record at every call. Throws as RecordFileReader::ReadLines does.
    template <typename Take> void ReadLines(Take&& take) { ReadLogFileLines(*log_, take); }

    // The tariff file, read before the log is opened.
    const RecordList& ServiceDefs() const { return serviceDefs_; }

private:
    RecordList serviceDefs_{RecordList::Order::Sorted};
    std::unique_ptr<RecordFileReader> log_;
};

// The volume file beside the log, read a line at a time by the rule of the log's lines whether
// the log itself is read so or loaded whole; false, and nothing handed on, when the log has none,
// which is a log whose sessions have no volumes. Throws as RecordFileReader::ReadLines does.
bool ReadVolumeLines(const CliContext& context, const RecordLineReader::Take& take);

#pragma once

#include "log/VolumeLog.h"
#include "records/RecordList.h"

#include <QString>
#include <exception>
#include <memory>

class KeptTotals;
class MomentOrder;

// A log file's lines read apart from the log store, with what a load builds of them: the order of
// their moments, the whole log's totals and the volume file beside it. Made on a worker thread
// while the windows go on: it touches nothing but its own lines and the date format, which the
// program must have read once before (its first reading fills it in) and never changes while it
// runs. The store then takes it (LogStore::TakeReadLog) in a moment.
struct ReadLog {
    ReadLog();
    ~ReadLog();
    ReadLog(ReadLog&&) noexcept;
    ReadLog& operator=(ReadLog&&) noexcept;

    RecordList lines;
    std::unique_ptr<KeptTotals> totals;
    std::unique_ptr<MomentOrder> order;
    // What the read threw (FileError, MemoryError); the lines are then empty and count as not
    // read, as a failed load leaves them.
    std::exception_ptr failure;
    VolumeLog volumes;
    // What the read of the volume file threw; its volumes are then empty and count as not read.
    std::exception_ptr volumeFailure;
};

// Whether the whole log's totals are summed with the read: on a thread of its own, so that the
// window that shows them next need not; a load that is waited for leaves them to the first ask,
// as a recost does not keep totals that nobody has asked for.
enum class ReadTotals { OnFirstAsk, WithTheRead };

// The lines of the file without its empty lines, which carry nothing, and its volumes.
ReadLog ReadLogFile(const QString& path, ReadTotals totals = ReadTotals::OnFirstAsk);

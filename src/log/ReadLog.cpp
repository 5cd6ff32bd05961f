#include "log/ReadLog.h"

#include "log/KeptTotals.h"
#include "log/MomentOrder.h"
#include "records/Errors.h"
#include "records/LogFileLines.h"

ReadLog::ReadLog()
    : totals(std::make_unique<KeptTotals>())
    , order(std::make_unique<MomentOrder>()) {
}

ReadLog::~ReadLog() = default;
ReadLog::ReadLog(ReadLog&&) noexcept = default;
ReadLog& ReadLog::operator=(ReadLog&&) noexcept = default;

ReadLog ReadLogFile(const QString& path, ReadTotals totals) {
    ReadLog read;
    read.volumes.SetFileName(VolumeFileNameFor(path));
    try {
        read.volumes.Load();
    } catch (const FileError&) {
        read.volumeFailure = std::current_exception();
    }
    try {
        LoadLogFileLines(read.lines, path);
    } catch (const FileError&) {
        read.failure = std::current_exception();
        return read;
    }
    // Read with the load, so that the first change of the log finds its place by search
    // instead of waiting for a pass over every line.
    read.order->InOrder(read.lines);
    if (totals == ReadTotals::WithTheRead) {
        try {
            read.totals->Texts(read.lines);
        } catch (const ConversionError&) {
            // The store's totals tell it when they are asked for.
        }
    }
    return read;
}

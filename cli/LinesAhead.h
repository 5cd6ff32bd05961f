#pragma once

#include "records/RecordFile.h"

#include <QString>
#include <QStringView>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// The records of a log file read and decoded on a thread of their own, a batch ahead of the
// lines that this thread is working on, so that the reading and the work on the lines overlap.
// The lines come in row order, as ReadLogFileLines hands them on, and the error that ends the
// reading comes after every line read before it. At most a few batches of lines are held, so
// memory stays that of a part of the log.
class LinesAhead {
public:
    // A batch of lines: their text one after the other, and where each ends.
    struct Batch {
        QString text;
        std::vector<qsizetype> ends;
        qsizetype Count() const { return static_cast<qsizetype>(ends.size()); }
        QStringView Line(qsizetype index) const {
            const qsizetype start = index == 0 ? 0 : ends[static_cast<std::size_t>(index - 1)];
            return QStringView(text).sliced(start, ends[static_cast<std::size_t>(index)] - start);
        }
    };

    explicit LinesAhead(RecordFileReader& file);
    // Stops the reading, when it has not ended, and waits for it.
    ~LinesAhead();
    LinesAhead(const LinesAhead&) = delete;
    LinesAhead& operator=(const LinesAhead&) = delete;

    // The next batch, held until the next call; nothing once every line has been given. Throws
    // what the reading threw, once the lines before it have been given.
    const Batch* Next();

private:
    void Read(RecordFileReader& file);
    void Hand(Batch& batch);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Batch> full_;  // read, in order, not yet given
    std::vector<Batch> empty_; // given back, for the reading to fill again
    Batch given_;
    bool ended_ = false;
    bool stopped_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

#include "LinesAhead.h"

#include "records/LogFileLines.h"

namespace {

// About a thousand records a batch, and two batches read ahead of the one worked on.
constexpr qsizetype BatchCharacters = 64 * 1024;
constexpr std::size_t BatchesAhead = 2;

// Thrown through the reading to end it when the lines are no longer wanted.
struct Stopped {};

} // namespace

LinesAhead::LinesAhead(RecordFileReader& file)
    : thread_([this, &file] { Read(file); }) {
}

LinesAhead::~LinesAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void LinesAhead::Read(RecordFileReader& file) {
    Batch batch;
    try {
        ReadLogFileLines(file, [&](QStringView line) {
            batch.text.append(line);
            batch.ends.push_back(batch.text.size());
            if (batch.text.size() >= BatchCharacters) {
                Hand(batch);
            }
        });
        Hand(batch);
    } catch (const Stopped&) {
        return;
    } catch (...) {
        const std::lock_guard lock(mutex_);
        error_ = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        if (!batch.ends.empty()) {
            full_.push_back(std::move(batch));
        }
        ended_ = true;
    }
    changed_.notify_all();
}

// Passes the batch on and takes an empty one to fill, waiting while enough are read ahead.
void LinesAhead::Hand(Batch& batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopped_ || full_.size() < BatchesAhead; });
    if (stopped_) {
        throw Stopped{};
    }
    if (!batch.ends.empty()) {
        full_.push_back(std::move(batch));
    }
    if (empty_.empty()) {
        batch = Batch{};
    } else {
        batch = std::move(empty_.back());
        empty_.pop_back();
    }
    batch.text.resize(0);
    batch.ends.clear();
    lock.unlock();
    changed_.notify_all();
}

const LinesAhead::Batch* LinesAhead::Next() {
    std::unique_lock lock(mutex_);
    if (given_.text.capacity() > 0) {
        empty_.push_back(std::move(given_));
        given_ = Batch{};
    }
    changed_.wait(lock, [this] { return ended_ || !full_.empty(); });
    if (full_.empty()) {
        if (error_) {
            std::rethrow_exception(error_);
        }
        return nullptr;
    }
    given_ = std::move(full_.front());
    full_.erase(full_.begin());
    lock.unlock();
    changed_.notify_all();
    return &given_;
}

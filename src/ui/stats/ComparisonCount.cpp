/*
 * Runs one costing at a time on a worker thread and brings its result back through a queued call
 * to Ended. Begin fills the shared input and starts the thread; Ended joins it, then either starts
 * the waiting request or emits the result. Begin must run only when no thread is joinable, which
 * Start and Ended both ensure.
 */
#include "ui/stats/ComparisonCount.h"

#include "platform/Clock.h"

#include <QMetaObject>

namespace {

// The moment at which the count was asked for, so that the costing away from the event loop
// reads no clock that the program may move meanwhile.
class StoppedClock final : public Clock {
public:
    StoppedClock(QDateTime now, quint32 tick)
        : now_(std::move(now))
        , tick_(tick) {}
    quint32 TickCount() override { return tick_; }
    QDateTime Now() override { return now_; }

private:
    QDateTime now_;
    quint32 tick_;
};

void Count(const ComparisonInput& input, ComparisonResult& result) {
    try {
        StoppedClock clock(input.now, input.tick);
        WhatIfCosting costing =
            CostUnderOtherTariffs(input.logLines, input.counted, input.otherServiceDefs, clock);
        result.months = CompareMonths(input.months, input.logLines, costing);
        result.missingIds = std::move(costing.missingIds);
        result.noTariffAtTime = std::move(costing.noTariffAtTime);
    } catch (...) {
        // An exception leaving a thread's function would end the program, so it travels in the
        // result instead.
        result.error = std::current_exception();
    }
}

} // namespace

ComparisonCount::ComparisonCount(QObject* parent)
    : QObject(parent) {
}

ComparisonCount::~ComparisonCount() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ComparisonCount::Start(FillInput fillInput) {
    if (thread_.joinable()) {
        // A further request overwrites the one waiting, so of several made during a count only the
        // last is run.
        waiting_ = std::move(fillInput);
        return;
    }
    Begin(fillInput);
}

void ComparisonCount::Begin(const FillInput& fillInput) {
    if (!input_) {
        input_ = std::make_shared<ComparisonInput>();
    }
    fillInput(*input_);
    std::shared_ptr<const ComparisonInput> input = input_;
    // Each count gets a new result, since receivers of Counted may still hold the previous one.
    result_ = std::make_shared<ComparisonResult>();
    // This object outlives the thread, whose end its destructor waits for.
    thread_ = std::thread([this, input, result = result_] {
        Count(*input, *result);
        QMetaObject::invokeMethod(
            this, [this] { Ended(); }, Qt::QueuedConnection);
    });
}

void ComparisonCount::Ended() {
    // Joining also makes the thread unjoinable, without which Running would stay true and
    // assigning a new thread in Begin would terminate the program.
    thread_.join();
    std::shared_ptr<const ComparisonResult> result = std::move(result_);
    if (waiting_) {
        const FillInput fillInput = std::move(waiting_);
        // A moved-from std::function has no specified state; clearing it keeps the next Ended from
        // finding a request that has already been served.
        waiting_ = nullptr;
        Begin(fillInput);
        return;
    }
    emit Counted(result);
}

#include "ui/stats/ComparisonCount.h"

#include "platform/Clock.h"

#include <QThread>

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
        result.error = std::current_exception();
    }
}

} // namespace

ComparisonCount::ComparisonCount(QObject* parent)
    : QObject(parent) {
}

ComparisonCount::~ComparisonCount() {
    if (thread_) {
        thread_->wait();
    }
}

void ComparisonCount::Start(FillInput fillInput) {
    if (thread_) {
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
    result_ = std::make_shared<ComparisonResult>();
    thread_.reset(QThread::create([input, result = result_]() mutable { Count(*input, *result); }));
    connect(thread_.get(), &QThread::finished, this, [this] { Ended(); });
    thread_->start();
}

void ComparisonCount::Ended() {
    thread_->wait();
    thread_.reset();
    std::shared_ptr<const ComparisonResult> result = std::move(result_);
    if (waiting_) {
        const FillInput fillInput = std::move(waiting_);
        waiting_ = nullptr;
        Begin(fillInput);
        return;
    }
    emit Counted(result);
}

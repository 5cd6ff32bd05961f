#pragma once

#include "log/MonthSummaries.h"
#include "log/WhatIfCosting.h"
#include "records/RecordList.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

// What a comparison of the months shown reads, copied when its count begins, so that the count
// reads nothing that the log or the window may change while it runs.
struct ComparisonInput {
    RecordList logLines;
    QList<int> counted;
    RecordList otherServiceDefs{RecordList::Order::Sorted};
    std::vector<MonthSummary> months;
    QDateTime now;
    quint32 tick = 0;
};

// The months shown as the other tariff file would have cost them and the records it left out, as
// WhatIfCosting counts them, or what the costing threw.
struct ComparisonResult {
    std::map<QString, int> missingIds;
    std::map<QString, int> noTariffAtTime;
    std::vector<MonthComparison> months;
    std::exception_ptr error;
};

// Costs the whole log under another tariff file away from the event loop, which a log of a
// million records would hold for most of a second. One count runs at a time: a count asked for
// while one runs waits for it, and the result of the one running, out of date by then, is
// dropped. The input is filled only when its count begins, so that it holds the latest lines, and
// into the one that the count before used, whose memory a copy of a large log then finds there
// (a first touch of fresh memory costs more than the copy itself).
class ComparisonCount final : public QObject {
    Q_OBJECT

public:
    using FillInput = std::function<void(ComparisonInput&)>;

    explicit ComparisonCount(QObject* parent = nullptr);
    // Waits for a count still running, whose result nobody takes.
    ~ComparisonCount() override;
    ComparisonCount(const ComparisonCount&) = delete;
    ComparisonCount& operator=(const ComparisonCount&) = delete;

    void Start(FillInput fillInput);
    bool Running() const { return thread_.joinable(); }

signals:
    // In the thread of this object, with the result of the latest count asked for.
    void Counted(const std::shared_ptr<const ComparisonResult>& result);

private:
    void Begin(const FillInput& fillInput);
    void Ended();

    // Joined before its result is read, which the thread's end makes safe to read.
    std::thread thread_;
    // Written only while no count runs.
    std::shared_ptr<ComparisonInput> input_;
    std::shared_ptr<ComparisonResult> result_;
    FillInput waiting_;
};

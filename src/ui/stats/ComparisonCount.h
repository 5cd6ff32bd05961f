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
#include <vector>

class QThread;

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
// dropped. The input is made only when its count begins, so that the one copy of the log made is
// of the latest lines.
class ComparisonCount final : public QObject {
    Q_OBJECT

public:
    using MakeInput = std::function<ComparisonInput()>;

    explicit ComparisonCount(QObject* parent = nullptr);
    // Waits for a count still running, whose result nobody takes.
    ~ComparisonCount() override;
    ComparisonCount(const ComparisonCount&) = delete;
    ComparisonCount& operator=(const ComparisonCount&) = delete;

    void Start(MakeInput makeInput);
    bool Running() const { return thread_ != nullptr; }

signals:
    // In the thread of this object, with the result of the latest count asked for.
    void Counted(const std::shared_ptr<const ComparisonResult>& result);

private:
    void Begin(const MakeInput& makeInput);
    void Ended();

    std::unique_ptr<QThread> thread_;
    std::shared_ptr<ComparisonResult> result_;
    MakeInput waiting_;
};

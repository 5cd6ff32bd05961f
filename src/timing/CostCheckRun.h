#pragma once

#include <QTimer>

class LogStore;

// Compares the log's records with the costs a recost gives them, a part at a time between the
// events of the loop, so that a later change may recost only what it reaches, and nothing waits
// for a pass over the whole log. Once every record has been compared it looks again now and then,
// since a change of the tariffs or of the year starts the comparison again.
class CostCheckRun {
public:
    // A few milliseconds of comparing at a time.
    static constexpr int RowsAtATime = 20000;

    explicit CostCheckRun(LogStore& log);
    CostCheckRun(const CostCheckRun&) = delete;
    CostCheckRun& operator=(const CostCheckRun&) = delete;

private:
    void RunPart();

    LogStore& log_;
    QTimer timer_;
};

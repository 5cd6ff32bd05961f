#pragma once

#include <QtGlobal>
#include <limits>
#include <vector>

// Where the log store's recent changes began, by the revisions of the lines between them, so
// that a reader who kept figures of the lines at one revision can take up again from the first
// row changed since instead of reading the whole log.
//
// The store tells each change with the lines' revision before it and settles once the change
// (with its recost) is done. A change to the lines that the store did not tell, or one older than
// the trail remembers, makes every row count as changed.
class ChangeTrail {
public:
    static constexpr int NoRow = std::numeric_limits<int>::max();

    void Restart(quint64 revision);
    void Touch(quint64 revisionBefore, int row);
    void Settle(quint64 revision);
    // The first row that a change since `revision` can have touched, 0 when not known and NoRow
    // when the lines are as they were.
    int FirstRowSince(quint64 revision, quint64 now) const;

private:
    static constexpr std::size_t MostSteps = 32;
    struct Step {
        quint64 revision; // after the change
        int from;
    };

    quint64 base_ = 0;
    quint64 tip_ = 0;
    std::vector<Step> steps_;
    bool pending_ = false;
    int pendingFrom_ = NoRow;
};

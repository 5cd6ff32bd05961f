/*
 * Keeps a bounded chain of row changes between revisions and merges those a reader has missed into
 * one range. Touch gathers changes into a pending range, Settle closes it as one step under the
 * new revision, and RowsSince folds the later steps together with Then.
 */
#include "log/ChangeTrail.h"

#include <algorithm>

namespace {
constexpr ChangedRows Unchanged{ChangedRows::NoRow, ChangedRows::NoRow, 0};
constexpr ChangedRows Everything{0, ChangedRows::NoRow, 0};
} // namespace

ChangedRows ChangedRows::Then(const ChangedRows& later) const {
    if (first == NoRow) {
        return later;
    }
    if (later.first == NoRow) {
        return *this;
    }
    ChangedRows both{std::min(first, later.first), NoRow, shift + later.shift};
    if (last == NoRow || later.last == NoRow) {
        return both;
    }
    // Where this change's last touched row stands after the later change: in place before it,
    // moved after it, or among the rows it touched.
    int moved = later.last;
    // Rows 5 to 6 followed by one row inserted at 2 (last 2, shift 1, LastBefore 1) move 6 to 7,
    // giving rows 2 to 7.
    if (last < later.first) {
        moved = last;
    } else if (last > later.LastBefore()) {
        moved = last + later.shift;
    }
    both.last = std::max(later.last, moved);
    return both;
}

void ChangeTrail::Restart(quint64 revision) {
    base_ = revision;
    tip_ = revision;
    steps_.clear();
    pending_ = false;
    pendingRows_ = Unchanged;
}

void ChangeTrail::Touch(quint64 revisionBefore, int first, int last, int shift) {
    if (!pending_ && revisionBefore != tip_) {
        Restart(revisionBefore);
    }
    pending_ = true;
    first = std::max(first, 0);
    // A last of first - 1 is an empty range, as a removal leaves: removing row 3 gives first 3,
    // last 2, shift -1 and so LastBefore 3.
    pendingRows_ = pendingRows_.Then(
        {first, last == NoRow ? NoRow : std::max(last, first - 1), last == NoRow ? 0 : shift});
}

void ChangeTrail::Settle(quint64 revision) {
    if (!pending_) {
        if (revision != tip_) {
            Restart(revision);
        }
        return;
    }
    if (revision != tip_) {
        steps_.push_back({revision, pendingRows_});
        tip_ = revision;
    }
    pending_ = false;
    pendingRows_ = Unchanged;
    // The oldest revision is forgotten: a reader still there starts over.
    if (steps_.size() > MostSteps) {
        base_ = steps_[0].revision;
        steps_.erase(steps_.begin());
    }
}

ChangedRows ChangeTrail::RowsSince(quint64 revision, quint64 now) const {
    if (pending_ || now != tip_) {
        return Everything;
    }
    if (revision == now) {
        return Unchanged;
    }
    auto step = steps_.cbegin();
    // No step carries base_, as it stands before the first one; a step found by its revision is
    // already known to the reader, so folding starts after it.
    if (revision != base_) {
        step = std::find_if(steps_.cbegin(), steps_.cend(),
                            [revision](const Step& s) { return s.revision == revision; });
        if (step == steps_.cend()) {
            return Everything;
        }
        ++step;
    }
    ChangedRows rows = Unchanged;
    for (; step != steps_.cend(); ++step) {
        rows = rows.Then(step->rows);
    }
    return rows;
}

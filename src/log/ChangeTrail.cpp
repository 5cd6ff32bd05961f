#include "log/ChangeTrail.h"

#include <algorithm>

void ChangeTrail::Restart(quint64 revision) {
    base_ = revision;
    tip_ = revision;
    steps_.clear();
    pending_ = false;
    pendingFrom_ = NoRow;
}

void ChangeTrail::Touch(quint64 revisionBefore, int row) {
    if (!pending_ && revisionBefore != tip_) {
        Restart(revisionBefore);
    }
    pending_ = true;
    pendingFrom_ = std::min(pendingFrom_, std::max(row, 0));
}

void ChangeTrail::Settle(quint64 revision) {
    if (!pending_) {
        if (revision != tip_) {
            Restart(revision);
        }
        return;
    }
    if (revision != tip_) {
        steps_.push_back({revision, pendingFrom_});
        tip_ = revision;
    }
    pending_ = false;
    pendingFrom_ = NoRow;
    // The oldest revision is forgotten: a reader still there starts over.
    if (steps_.size() > MostSteps) {
        base_ = steps_[0].revision;
        steps_.erase(steps_.begin());
    }
}

int ChangeTrail::FirstRowSince(quint64 revision, quint64 now) const {
    if (pending_ || now != tip_) {
        return 0;
    }
    if (revision == now) {
        return NoRow;
    }
    auto step = steps_.cbegin();
    if (revision != base_) {
        step = std::find_if(steps_.cbegin(), steps_.cend(),
                            [revision](const Step& s) { return s.revision == revision; });
        if (step == steps_.cend()) {
            return 0;
        }
        ++step;
    }
    int from = NoRow;
    for (; step != steps_.cend(); ++step) {
        from = std::min(from, step->from);
    }
    return from;
}

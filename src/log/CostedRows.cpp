/*
 * Tracks the first row from which costs are known under one basis, and drops that knowledge when
 * the basis changes.
 */
#include "log/CostedRows.h"

#include <algorithm>

void CostedRows::Forget(int count, const Basis& basis) {
    from_ = count;
    basis_ = basis;
    checked_ = count == 0;
}

int CostedRows::From(int count, const Basis& basis) const {
    return basis_ == basis ? std::min(from_, count) : count;
}

void CostedRows::Recosted(int row, int count, const Basis& basis) {
    Keep(count, basis);
    // A recost from a later row leaves an earlier known start in place: 40 stays 40 after one from
    // 70.
    from_ = std::min(from_, row);
    checked_ = checked_ || from_ == 0;
}

void CostedRows::Keep(int count, const Basis& basis) {
    if (basis_ != basis) {
        Forget(count, basis);
    }
}

void CostedRows::Checked(int first, bool differs) {
    from_ = first;
    checked_ = differs || first == 0;
}

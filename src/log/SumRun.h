#pragma once

#include "log/Totals.h"

#include <optional>

// A run of additions to a TotalsSum, known by the sums it started and ended at and by the lowest
// and highest value that each cost sum held on the way, the start and the end among them.
//
// Each addition rounds a cost sum to a 40-bit significand. While a sum stays strictly inside one
// binary order of magnitude, between 2^(e-1) and 2^e, every value it takes lies on one grid of
// steps of 2^(e-40); the extended addition before the rounding rounds on a finer grid, and
// rounding to the grid (an exact half away from zero, of a positive sum) does not change with a
// move of the sum by whole steps. So the same additions made from a start that lies whole steps
// away come out that many steps away after each addition, as long as both runs keep strictly
// inside the same order of magnitude: the run need not be made again to know where it ends.
class SumRun {
public:
    explicit SumRun(const TotalsSum& start);
    // After each addition of the run.
    void Reached(const TotalsSum& sum);

    const TotalsSum& Start() const { return start_; }
    const TotalsSum& End() const { return end_; }
    // The same additions made from `from` instead, when they are certain to come out moved by
    // the difference of the starts; nothing when they may round otherwise and must be made.
    std::optional<SumRun> MovedTo(const TotalsSum& from) const;

private:
    struct Span {
        long double low = 0;
        long double high = 0;
    };
    static std::optional<long double> ExactMove(long double start, long double from, Span span);

    TotalsSum start_;
    TotalsSum end_;
    Span telecom_;
    Span service_;
};

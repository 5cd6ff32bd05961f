#include "log/SumRun.h"

#include "tariff/TariffReal.h"

#include <algorithm>
#include <cmath>

namespace {

// Far above the smallest value that the held real keeps apart from 0.
constexpr int LowestExponent = -100;

void Widen(long double value, long double& low, long double& high) {
    low = std::min(low, value);
    high = std::max(high, value);
}

} // namespace

SumRun::SumRun(const TotalsSum& start)
    : start_(start)
    , end_(start)
    , telecom_{start.TelecomSum(), start.TelecomSum()}
    , service_{start.ServiceSum(), start.ServiceSum()} {
}

void SumRun::Reached(const TotalsSum& sum) {
    end_ = sum;
    Widen(sum.TelecomSum(), telecom_.low, telecom_.high);
    Widen(sum.ServiceSum(), service_.low, service_.high);
}

// Every value of the run, and every value moved, lies strictly inside the order of magnitude
// of the lowest: so does each extended sum before its rounding, which lies within half a step of
// the value it rounds to, and no sum comes near the limit of a total. Both starts are held to 40
// bits, so inside one order of magnitude they lie whole steps apart.
std::optional<long double> SumRun::ExactMove(long double start, long double from, Span span) {
    if (from == start) {
        return 0;
    }
    int exponent = 0;
    std::frexp(span.low, &exponent);
    const long double edge = std::ldexp(1.0L, exponent - 1);
    const long double top = std::ldexp(1.0L, exponent);
    if (exponent - 1 < LowestExponent || !(top * 100 < static_cast<long double>(MaxCharge))) {
        return std::nullopt;
    }
    // Exact where `from` lies in the same order of magnitude as the start; where it does not,
    // the move takes the span out of it.
    const long double move = from - start;
    if (!(span.low > edge && span.high < top && span.low + move > edge && span.high + move < top)) {
        return std::nullopt;
    }
    return move;
}

std::optional<SumRun> SumRun::MovedTo(const TotalsSum& from) const {
    const std::optional<long double> telecom =
        ExactMove(start_.TelecomSum(), from.TelecomSum(), telecom_);
    const std::optional<long double> service =
        ExactMove(start_.ServiceSum(), from.ServiceSum(), service_);
    if (!telecom || !service) {
        return std::nullopt;
    }
    SumRun moved(*this);
    moved.start_ = from;
    moved.end_ = TotalsSum::Held(end_.Seconds() + from.Seconds() - start_.Seconds(),
                                 end_.TelecomSum() + *telecom, end_.ServiceSum() + *service);
    moved.telecom_ = {telecom_.low + *telecom, telecom_.high + *telecom};
    moved.service_ = {service_.low + *service, service_.high + *service};
    return moved;
}

#include "timing/CostCheckRun.h"

#include "log/LogStore.h"
#include "records/Errors.h"

namespace {
constexpr int IdleMs = 1000;
} // namespace

CostCheckRun::CostCheckRun(LogStore& log)
    : log_(log) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { RunPart(); });
    timer_.start(0);
}

// A record that cannot be costed counts as one that differs, so nothing is to be told here; the
// catch only keeps an error out of the event loop.
void CostCheckRun::RunPart() {
    bool more = false;
    try {
        more = log_.CheckCosts(RowsAtATime);
    } catch (const BrevolantError&) {
    }
    timer_.setInterval(more ? 0 : IdleMs);
}

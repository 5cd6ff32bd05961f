/*
 * Registers chart during static initialization, adding -o and --months to the selection options
 * that take a value, and leaves the work to RunChart.
 */
#include "CliCommand.h"
#include "CliDrawing.h"
#include "CliSelection.h"

using namespace Qt::StringLiterals;

namespace {

const CliRegistration Chart{{u"chart"_s,
                             u"-o FILE.png|FILE.svg [--months N] [SELECTION]"_s,
                             u"draw the cost per month as a bar chart, without a display"_s,
                             SelectionOptions() << u"-o"_s << u"--months"_s,
                             {},
                             RunChart}};

} // namespace

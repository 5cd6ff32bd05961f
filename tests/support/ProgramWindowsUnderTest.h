#pragma once

#include "ui/ProgramWindows.h"

// The program's windows made as main() makes them, with the timer window, the standard window
// and the core open to the test or benchmark that drives the program as a whole.
class ProgramWindowsUnderTest final : public ProgramWindows {
public:
    using ProgramWindows::Core;
    using ProgramWindows::Main;
    using ProgramWindows::ProgramWindows;
    using ProgramWindows::Timer;
};

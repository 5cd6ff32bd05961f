#pragma once

#include "TempHome.h"

#include <QString>

// Puts a file larger than all memory at the name in the home, a sparse one that costs no disk.
// Returns why this system cannot stand for one (a test then skips); nothing when it is there.
// A test that links this reads such a file under the address sanitizer too.
const char* WriteTooLargeForMemory(const TempHome& home, const QString& name);

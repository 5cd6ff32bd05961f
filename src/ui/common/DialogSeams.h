#pragma once

#include "ui/common/FileDialogs.h"
#include "ui/common/PrintSeam.h"

// The modal dialogs of the platform that a window asks instead of showing them itself.
struct DialogSeams {
    FileDialogs& files;
    PrintSeam& printing;
};

#pragma once

#include <QIcon>

// The program's icon: the installed icon theme's, which may restyle it, or the program's own
// drawing where no theme has one (a build tree, a portable install).
QIcon ProgramIcon();

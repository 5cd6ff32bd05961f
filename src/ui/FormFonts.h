#pragma once

#include <QFont>

// The typefaces of the main window and of its dialogs: the desktop's sans serif for the window
// and its list, Arial where it is installed and its metric twin Liberation Sans elsewhere for the
// dialogs, so that their fixed layouts hold.
QFont WindowFont();
QFont DialogFont();

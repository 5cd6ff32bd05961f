#pragma once

#include <QFont>

// The typefaces of the main window and of its dialogs: the desktop's sans serif for the window
// and its list, Arial where it is installed and its metric twin Liberation Sans elsewhere for the
// dialogs, so that their fixed layouts hold. Both are bold. The window's 14 pixels are the height
// of a text line, which the desktop's sans serif fills at a size of 12 pixels; that keeps dates
// within their 72-pixel column and rows within 16 pixels.
QFont WindowFont();
QFont DialogFont();

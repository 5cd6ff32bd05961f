#pragma once

#include <QFont>
#include <thread>

// The typefaces of the main window and of its dialogs: the desktop's sans serif for the window
// and its list, Arial where it is installed and its metric twin Liberation Sans elsewhere for the
// dialogs, so that their fixed layouts hold. Both are bold. The window's 14 pixels are the height
// of a text line, which the desktop's sans serif fills at a size of 12 pixels; that keeps dates
// within their 72-pixel column and rows within 16 pixels.
QFont WindowFont();
QFont DialogFont();

// Fills the font database on a thread of its own, begun once the application exists, and looks
// the dialogs' typeface up in it: finding the system's fonts reads the desktop's whole font
// configuration, which is most of what a start costs beyond a bare window, and a missing Arial
// sends the lookup through its substitutes, which the database keeps. Meanwhile the timer bar is
// made and mapped. The database may be used from any thread; a font asked for meanwhile waits
// for it to be filled.
std::jthread FindFontsAhead();

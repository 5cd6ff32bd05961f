#pragma once

#include <QApplication>
#include <memory>

// The application made over the window system, or, when no platform can be had (no display,
// one that does not answer), one line on standard error ("cannot connect to a display") and
// the end of the program with exit status 1 instead of Qt's abort after a page of plugin
// messages. The messages of a platform that could be had are passed on once it is made.
std::unique_ptr<QApplication> MakeApplication(int& argc, char* argv[]);

// On a Wayland desktop a native client can neither place its window nor keep it above others,
// which the timer bar must: where XWayland is there too, the program runs on X (the xcb
// platform) unless the user chose a platform (QT_QPA_PLATFORM, -platform). Asked before the
// application is made.
void PreferXOnWayland(int argc, char* argv[]);

// A session bus that takes connections and never answers would hold the first window (through
// Qt's accessibility bridge) and every note to the desktop for the bus library's timeout, 25 s
// a call. The program then goes without the bus, and says so. Asked before the application is
// made, which may use the bus already.
void LeaveSilentSessionBus();

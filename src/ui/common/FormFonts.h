#pragma once

#include <QFont>
#include <thread>

// The typefaces of the main window and of its dialogs: the desktop's sans serif for the window
// and its list, Liberation Sans, the metric twin of Arial that the set-up installs, for the
// dialogs (Arial where it is missing), so that their fixed layouts hold. Both are bold. The
// window's 14 pixels are the height of a text line, which the desktop's sans serif fills at a size
// of 12 pixels; that keeps dates within their 72-pixel column and rows within 16 pixels.
QFont WindowFont();
QFont DialogFont();

// Fills the font database on a thread of its own, begun once the application exists: finding the
// system's fonts reads the desktop's whole font configuration, which is most of what a start
// costs beyond a bare window, and meanwhile the timer bar is made and mapped. The database may be
// used from any thread; a font asked for meanwhile waits for it to be filled.
//
// The owner of the windows derives from it: a base is made before every member and destroyed
// after them all, so the thread runs while the windows are made and is waited for once they are
// gone, whatever the order of the owner's members.
class FontsFoundAhead {
protected:
    FontsFoundAhead();
    ~FontsFoundAhead() = default;
    FontsFoundAhead(const FontsFoundAhead&) = delete;
    FontsFoundAhead& operator=(const FontsFoundAhead&) = delete;

private:
    std::jthread finding_;
};

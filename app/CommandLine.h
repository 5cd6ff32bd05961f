#pragma once

#include "platform/HandOffMessage.h"

#include <QStringList>
#include <optional>

// The program's own command line: [SERVICE-ID [APPLICATION-ID]], --help (-h) and --version.

// --help, -h and --version are answered before any window system is asked for, so that they
// work without a display: the exit status when one of them was the whole command line.
std::optional<int> AnswerWithoutWindows(int argc, char* argv[]);

// --standard-window or --statistics (the desktop entry's actions), taken out of the parameters:
// the window to open, in the copy that runs already or in this one.
std::optional<HandOffWindow> TakeWindowOption(QStringList& parameters);

// The arguments left once the application has taken the options of its own (-platform,
// -style and the others); an option among them is a usage error, told on standard error with
// the exit status it ends the program with.
std::optional<int> RefuseUnknownOptions(const QStringList& parameters);

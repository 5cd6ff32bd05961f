#pragma once

#include <QStringList>
#include <QStringView>

// Splits a parameter text into words the way a POSIX shell does, and does nothing else: blanks
// separate words, single quotes keep everything up to the next single quote, double quotes keep
// everything but a backslash before $ ` " \ or a line end, and a backslash outside quotes keeps
// the next character. Nothing is expanded (no variables, globs, ~ or commands), since the words
// go straight to the program and never through a shell. A quote left open runs to the end.
QStringList SplitShellWords(QStringView text);

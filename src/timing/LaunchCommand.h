#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// A launch command of the application definitions: the program, then after the first blank its
// parameters, which go to the program as they stand. A program whose path holds blanks is
// written in double quotes ("/home/me/My Apps/dial" -x); its parameters begin after the blank
// that follows the closing quote, and a quote left open runs to the end.
struct LaunchCommand {
    QString program;
    QString parameters;
};

LaunchCommand SplitLaunchCommand(QStringView command);
// The command that starts a chosen program without parameters, quoted when it holds a blank;
// nothing when no command names that program: a path with a control character, which a field
// holds as a blank, or one that must be quoted and holds a double quote, which would end the
// quotes early. Such a command would start another program or none.
std::optional<QString> CommandForProgram(const QString& path);

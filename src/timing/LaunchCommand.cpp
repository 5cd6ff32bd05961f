/*
 * Splits a command line into program and parameters, and quotes a chosen path so that it splits
 * back whole.
 */
#include "timing/LaunchCommand.h"

LaunchCommand SplitLaunchCommand(QStringView command) {
    if (command.startsWith(u'"')) {
        const qsizetype close = command.indexOf(u'"', 1);
        if (close < 0) {
            return {command.sliced(1).toString(), {}};
        }
        QStringView rest = command.sliced(close + 1);
        if (rest.startsWith(u' ')) {
            rest = rest.sliced(1);
        }
        // For "/a b/c" -x, close is 7: the program is /a b/c and the parameters are -x.
        return {command.sliced(1, close - 1).toString(), rest.toString()};
    }
    const qsizetype blank = command.indexOf(u' ');
    if (blank < 0) {
        return {command.toString(), {}};
    }
    return {command.first(blank).toString(), command.sliced(blank + 1).toString()};
}

QString CommandForProgram(const QString& path) {
    return path.contains(u' ') ? u'"' + path + u'"' : path;
}

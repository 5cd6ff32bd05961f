#include "timing/LaunchCommand.h"

#include "records/TabField.h"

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

std::optional<QString> CommandForProgram(const QString& path) {
    const bool quoted = path.contains(u' ') || path.startsWith(u'"');
    const QString command = quoted ? u'"' + path + u'"' : path;
    // Checked against the one reading of a command, as a field holds it.
    const LaunchCommand read = SplitLaunchCommand(AsField(command));
    if (read.program != path || !read.parameters.isEmpty()) {
        return std::nullopt;
    }
    return command;
}

/*
 * Builds the help texts as strings from the command table, so that the full list and a command's
 * own help share one wording of its name, arguments and summary. Running text goes through one
 * word wrapper, which counts columns from an indent its caller has already written and ends with a
 * line break; a line break put before a paragraph then makes the empty line above it. Nothing is
 * printed here: the caller gets the finished text.
 */
#include "CliHelp.h"

#include "CliCommand.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr qsizetype Columns = 80;
constexpr qsizetype CommandIndent = 2;
constexpr qsizetype SummaryIndent = 6;
// Under "Usage: ", so that a usage that goes on below reads as one.
constexpr qsizetype UsageIndent = 7;

const QString UsageStart = QStringLiteral("Usage: brevolnt-cli [GLOBAL OPTIONS] ");
const QString SelectionText = QStringLiteral(
    "SELECTION: --rows LIST (row numbers from 0, as in 0,3,5-9) or [--zoom PREFIX] [--between "
    "DATE] [--and DATE], a date range alone selecting every record of its days; with more than "
    "one row selected only those count.");
const QString DatesText = QStringLiteral(
    "DATE and MOMENT: in the short date form of your locale (as 12/24/26 10:15) or as ISO 8601 "
    "(2026-12-24, 2026-12-24 10:15 or 2026-12-24T10:15).");

// The words of text in lines of at most Columns, the first starting at firstIndent (counted as
// already written) and every further one indented by indent.
QString Wrapped(const QString& text, qsizetype firstIndent, qsizetype indent) {
    QString wrapped;
    // Counts from what the caller has put on the line: after UsageStart that is 37 columns, so the
    // usage of compare reaches column 74 with [--months|--missing], and [--json], which would end
    // at 83, goes to the next line.
    qsizetype column = firstIndent;
    bool lineStarted = false;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word, so a line may end at exactly 80. A word wider than a
        // line is not cut: with lineStarted false it is written whole and runs over.
        if (lineStarted && column + 1 + word.size() > Columns) {
            wrapped += u'\n' + QString(indent, u' ');
            column = indent;
            lineStarted = false;
        }
        if (lineStarted) {
            wrapped += u' ';
            ++column;
        }
        wrapped += word;
        column += word.size();
        lineStarted = true;
    }
    return wrapped + u'\n';
}

} // namespace

QString HelpText() {
    QString text = UsageStart + QStringLiteral("COMMAND [ARGUMENTS] [OPTIONS]\n");
    text += Wrapped(QStringLiteral("Batch front end of Brevolant: reads and costs the tariff "
                                   "file and the usage log."),
                    0, 0);
    // Laid out by hand and not wrapped, so its lines have to be kept within Columns when they are
    // changed.
    text += QStringLiteral(
        "\nGlobal options (before or after the command):\n"
        "  --home DIR        keep every file in DIR (as BREVOLNT_HOME does)\n"
        "  --services FILE   the tariff file to use instead of brevolnt.sdf\n"
        "  --log FILE        the usage log to use instead of the one the settings name\n"
        "  --apps FILE       the application file to use instead of brevolnt.adf\n\n"
        "In place of a command:\n"
        "  --help, -h        show this text, or after a command that command's help\n"
        "  --version         show the version\n\n"
        "Commands:\n");
    // A local copy is sorted, which leaves the table's own order as it is.
    auto commands = CliCommandTable();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    for (const CliCommand& command : commands) {
        // The indent is written here and only counted by Wrapped. A command without arguments
        // leaves a trailing blank, which the split drops.
        text += QString(CommandIndent, u' ') +
                Wrapped(command.name + u' ' + command.arguments, CommandIndent, SummaryIndent);
        text +=
            QString(SummaryIndent, u' ') + Wrapped(command.summary, SummaryIndent, SummaryIndent);
    }
    text += u'\n' + Wrapped(SelectionText, 0, 0);
    text += u'\n' + Wrapped(DatesText, 0, 0);
    text += u'\n' + Wrapped(QStringLiteral("Errors go to standard error after \"brevolnt-cli: \". "
                                           "Exit status: 0 on success, 1 when a conversion, "
                                           "file or list error ended the command, no tariff "
                                           "is valid at the moment asked, days finds no record "
                                           "to choose its month by or a budget's limit is "
                                           "reached, 2 for a usage error, "
                                           "an id that the files do not hold or a record number "
                                           "past the end of the log."),
                            0, 0);
    return text;
}

QString CommandHelpText(const CliCommand& command) {
    QString text = UsageStart +
                   Wrapped(command.name + u' ' + command.arguments, UsageStart.size(), UsageIndent);
    text += Wrapped(command.summary, 0, 0);
    // The word in the arguments text decides, so a command gets this paragraph only if its
    // registration spells SELECTION.
    if (command.arguments.contains(QStringLiteral("SELECTION"))) {
        text += u'\n' + Wrapped(SelectionText, 0, 0);
    }
    // A selection takes dates through --between and --and, so it needs their forms explained as
    // much as a MOMENT does.
    if (command.arguments.contains(QStringLiteral("SELECTION")) ||
        command.arguments.contains(QStringLiteral("MOMENT"))) {
        text += u'\n' + Wrapped(DatesText, 0, 0);
    }
    text += QStringLiteral("\nGlobal options: see brevolnt-cli --help.\n");
    return text;
}

/*
 * Turns the command line into one command's run and an exit status. Run takes the global options,
 * looks the command up in the table, parses the remaining arguments into a CliContext and calls
 * the command with it. Failures travel as exceptions to main, which prints them on standard error
 * and picks the status.
 */
#include "CliCommand.h"
#include "CliContext.h"
#include "CliDrawing.h"
#include "CliHelp.h"
#include "platform/FileLock.h"
#include "platform/Utf8Locale.h"
#include "records/Errors.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace {

constexpr int UsageStatus = 2;
constexpr int ErrorStatus = 1;
// Every error begins with the program's name, so that a script's log tells whose it is.
const QString ErrorPrefix = QStringLiteral("brevolnt-cli: ");

void Print(FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

const CliCommand* FindCommand(const QString& name) {
    for (const CliCommand& command : CliCommandTable()) {
        // The match is exact and case-sensitive; abbreviations find nothing.
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Global options may stand before the command; the rest of the line goes to the command.
int Run(const QStringList& args) {
    std::map<QString, QString> globals;
    qsizetype i = 0;
    for (; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
            Print(stdout, HelpText());
            return 0;
        }
        if (arg == QStringLiteral("--version")) {
            Print(stdout, QStringLiteral("brevolnt-cli " BREVOLNT_VERSION "\n"));
            return 0;
        }
        if (arg == QStringLiteral("--home") || arg == QStringLiteral("--services") ||
            arg == QStringLiteral("--log") || arg == QStringLiteral("--apps")) {
            if (i + 1 >= args.size()) {
                throw CliUsageError{QStringLiteral("option ") + arg +
                                    QStringLiteral(" needs a value")};
            }
            // The next argument is taken whatever it looks like, so "--log --help" names a log
            // called "--help". A repeated option keeps its last value.
            globals[arg] = args.at(i + 1);
            ++i;
            continue;
        }
        // The first argument that is no global option is taken as the command, so a mistyped
        // "--lgo" is reported as an unknown command.
        break;
    }
    if (i >= args.size()) {
        throw CliUsageError{QStringLiteral("no command given; see brevolnt-cli --help")};
    }
    const CliCommand* command = FindCommand(args.at(i));
    if (command == nullptr) {
        throw CliUsageError{QStringLiteral("unknown command ") + args.at(i) +
                            QStringLiteral("; see brevolnt-cli --help")};
    }
    const QStringList rest = args.mid(i + 1);
    // Only what stands before "--" can ask for help: "recost -- -h" passes "-h" on to the command.
    // The parser still gets the whole rest, "--" included.
    const qsizetype optionsEnd = rest.indexOf(QStringLiteral("--"));
    const QStringList options = optionsEnd < 0 ? rest : rest.first(optionsEnd);
    // Answered before parsing, so help is printed even when the other options are wrong.
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        Print(stdout, CommandHelpText(*command));
        return 0;
    }
    CliContext context = CliContext::Parse(*command, rest, globals);
    const int status = command->run(context);
    context.Out().flush();
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    SettleUtf8Locale();
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brevolnt-cli"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // After the command's last save; a crash leaves the lock files, which hold nothing.
    const auto removeLocks = qScopeGuard(RemoveLockFilesMade);
    // Commands throw CliUsageError too, so a record number past the end of the log also gives
    // status 2. Run's locals are gone before a handler prints, and removeLocks acts after the
    // status is chosen.
    try {
        return Run(args);
    } catch (const CliUsageError& error) {
        Print(stderr, ErrorPrefix + error.message + u'\n');
        return UsageStatus;
    } catch (const CliNoAnswer& error) {
        Print(stderr, ErrorPrefix + error.message + u'\n');
        return ErrorStatus;
    } catch (const BrevolantError& error) {
        Print(stderr, ErrorPrefix + error.Message() + u'\n');
        return ErrorStatus;
    }
}

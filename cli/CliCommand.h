#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class CliContext;

// One subcommand of brevolnt-cli. Commands register themselves from their own source file
// with a static CliRegistration, so adding one touches no shared table.
struct CliCommand {
    QString name;
    QString arguments;        // usage after the name, e.g. "FILE"
    QString summary;          // one line for --help
    QStringList valueOptions; // options of this command that take a value, e.g. "--from"
    QStringList flagOptions;  // options of this command without a value
    std::function<int(CliContext&)> run;
};

std::vector<CliCommand>& CliCommandTable();

struct CliRegistration {
    explicit CliRegistration(CliCommand command);
};

// A usage error: the message goes to standard error and the exit status is 2. An argument that
// names what the files do not hold (an id, a record past the end of the log) is one too: it was
// mistyped as surely as an option.
struct CliUsageError {
    QString message;
};

// A well-formed question that the files give no answer to, such as a tariff valid at a moment
// when none is: the message goes to standard error and the exit status is 1, as for the errors
// of files and conversions.
struct CliNoAnswer {
    QString message;
};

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

// A usage error: the message goes to standard error and the exit status is 2.
struct CliUsageError {
    QString message;
};

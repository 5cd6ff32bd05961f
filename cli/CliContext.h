#pragma once

#include "CliCommand.h"
#include "CliPrompts.h"
#include "platform/DataLocations.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <memory>
#include <optional>

// What one run of brevolnt-cli was asked: the command, its positional arguments, its options
// and the data files that the global options name.
class CliContext {
public:
    const QStringList& Arguments() const { return arguments_; }
    // The positional argument at index, or a usage error naming what is missing.
    QString Argument(int index, const QString& what) const;
    std::optional<QString> Option(const QString& name) const;
    bool Flag(const QString& name) const { return flags_.contains(name); }

    // Where the settings and data files are: in the folder of --home, or where the program's
    // own files are.
    DataLocations Locations() const;
    // Files named by --services, --log and --apps, otherwise by the data locations.
    QString ServicesPath() const;
    QString LogPath() const;
    QString AppsPath() const;

    QTextStream& Out() { return *out_; }
    CliPrompts& Prompts() { return prompts_; }

    // Fills the context from the command line after the command name; throws CliUsageError.
    static CliContext Parse(const CliCommand& command, const QStringList& rest,
                            const std::map<QString, QString>& globalOptions);

private:
    CliContext();

    QStringList arguments_;
    std::map<QString, QString> options_;
    QStringList flags_;
    std::unique_ptr<QTextStream> out_;
    CliPrompts prompts_;
};

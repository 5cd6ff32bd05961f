/*
 * Sorts the words after a command's name into arguments, flags and options with values, and works
 * out from them where the data files are. Parse fills the context once; the path methods then read
 * its options anew at each call. A file named by its own option wins over the folder of --home,
 * which wins over the default location.
 */
#include "CliContext.h"

#include "platform/DataLocations.h"
#include "timing/Settings.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

DataLocations LocationsOf(const std::map<QString, QString>& options) {
    const auto home = options.find(QStringLiteral("--home"));
    if (home != options.end()) {
        return DataLocations::InFolder(home->second);
    }
    return DataLocations::Resolve(QCoreApplication::applicationDirPath());
}

} // namespace

CliContext::CliContext()
    : out_(std::make_unique<QTextStream>(stdout)) {
}

QString CliContext::Argument(int index, const QString& what) const {
    if (index >= arguments_.size()) {
        throw CliUsageError{QStringLiteral("missing ") + what};
    }
    return arguments_.at(index);
}

std::optional<QString> CliContext::Option(const QString& name) const {
    const auto found = options_.find(name);
    if (found == options_.end()) {
        return std::nullopt;
    }
    return found->second;
}

DataLocations CliContext::Locations() const {
    return LocationsOf(options_);
}

QString CliContext::ServicesPath() const {
    return Option(QStringLiteral("--services")).value_or(Locations().ServicesPath());
}

QString CliContext::AppsPath() const {
    return Option(QStringLiteral("--apps")).value_or(Locations().AppsPath());
}

QString CliContext::LogPath() const {
    // Returns before any settings are read; only without --log does the name come from the
    // settings.
    if (const auto log = Option(QStringLiteral("--log"))) {
        return *log;
    }
    return Settings(Locations()).LogName();
}

CliContext CliContext::Parse(const CliCommand& command, const QStringList& rest,
                             const std::map<QString, QString>& globalOptions) {
    static const QStringList globalValueOptions{QStringLiteral("--home"),
                                                QStringLiteral("--services"),
                                                QStringLiteral("--log"), QStringLiteral("--apps")};
    CliContext context;
    // Copied first, so the same option given again after the command name replaces the global
    // value.
    context.options_ = globalOptions;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString& arg = rest.at(i);
        // A lone dash counts as an argument, and so does everything after a double dash: "-o a.png
        // -- -b" sets -o to a.png and leaves -b as the one argument.
        if (optionsEnded || !arg.startsWith(u'-') || arg == u'-') {
            context.arguments_.append(arg);
            continue;
        }
        if (arg == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        if (command.flagOptions.contains(arg)) {
            context.flags_.append(arg);
            continue;
        }
        if (command.valueOptions.contains(arg) || globalValueOptions.contains(arg)) {
            if (i + 1 >= rest.size()) {
                throw CliUsageError{QStringLiteral("option ") + arg +
                                    QStringLiteral(" needs a value")};
            }
            // Takes the next word whatever it looks like, even one with a leading dash, and steps
            // past it so that it is not parsed again. When an option is repeated, the last value
            // stays.
            context.options_[arg] = rest.at(++i);
            continue;
        }
        throw CliUsageError{QStringLiteral("unknown option ") + arg + QStringLiteral(" for ") +
                            command.name};
    }
    return context;
}

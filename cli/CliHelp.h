#pragma once

#include <QString>

struct CliCommand;

// The text of --help: the global options and every command, each line within 80 columns.
QString HelpText();
// The text of COMMAND --help: its usage, what it does and, where it takes one, the selection.
QString CommandHelpText(const CliCommand& command);

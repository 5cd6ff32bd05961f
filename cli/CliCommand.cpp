/*
 * Holds the subcommand table in a function-local static, so registrations during static
 * initialization find it constructed.
 */
#include "CliCommand.h"

std::vector<CliCommand>& CliCommandTable() {
    static std::vector<CliCommand> table;
    return table;
}

CliRegistration::CliRegistration(CliCommand command) {
    CliCommandTable().push_back(std::move(command));
}

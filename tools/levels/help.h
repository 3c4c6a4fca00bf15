// The level tool's help, made from the rows of its subcommands: their usage, their texts and the
// exit statuses; and its one-line usage errors.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command.h"

namespace levels {

// The subcommand's form after the tool's name, its options first, broken before the usage's
// width and carried on below the first option.
std::string synopsis(const Subcommand& command);

// The whole help: every form, the notation, what each subcommand does and the exit statuses.
std::string tool_help(const std::vector<Subcommand>& commands);

// The subcommand's own help: its form and its part of the whole help.
std::string command_help(const Subcommand& command);

// An exit status and what it means, in the order the help lists them.
struct ExitStatus {
    int status;
    const char* meaning;
};

extern const std::vector<ExitStatus> kExitStatuses;

// One line naming the fault, and where to read the usage (of the subcommand, or of the tool when
// it is null); returns the malformed command line's status.
int usage_error(const Subcommand* command, const std::string& fault, std::ostream& err);

}  // namespace levels

// The command line of the level tool: the table of its subcommands and the parser that runs them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command.h"

namespace levels {

// Every subcommand, in the order the help shows them.
const std::vector<Subcommand>& subcommands();

// Runs the tool on its arguments (without the program name) and returns the exit status.
int run_levels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levels

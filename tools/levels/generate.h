// The generate subcommand: the start farthest from solved in a room named on the command line.
#pragma once

#include <ostream>
#include <string>

#include "command.h"
#include "generator.h"
#include "source.h"

namespace levels {

// The room the operands name, or (in its faults) why it cannot be generated in with the boxes
// asked for.
SourceLevel room_input(const Invocation& call);

// Prints a level that generate or evolve made, or says why there is none; returns the status.
int report_made(const std::string& command, const Generated& made, const SolveLimits& limits,
                std::ostream& out, std::ostream& err);

// The subcommand's row of the tool's table.
Subcommand generate_command();

}  // namespace levels

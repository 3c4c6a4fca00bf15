// The solve subcommand: the fewest pushes for a level named on the command line.
#pragma once

#include <ostream>
#include <string>

#include "command.h"
#include "solver.h"

namespace levels {

// Says which limit stopped a search of the subcommand after storing some states; returns the
// status of a search that gave up.
int report_gave_up(const std::string& command, SolveOutcome outcome, long states,
                   const SolveLimits& limits, std::ostream& err);

// The subcommand's row of the tool's table.
Subcommand solve_command();

}  // namespace levels

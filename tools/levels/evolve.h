// The evolve subcommand: a room named on the command line changed a little at a time.
#pragma once

#include "command.h"

namespace levels {

// The subcommand's row of the tool's table.
Subcommand evolve_command();

}  // namespace levels

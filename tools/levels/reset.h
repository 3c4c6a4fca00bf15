// The reset subcommand: the player's own level file removed, so that the game plays its shipped
// levels again.
#pragma once

#include <ostream>

#include "command.h"

namespace levels {

// Removes the player's level file.
int reset(std::ostream& out, std::ostream& err);

// The subcommand's row of the tool's table.
Subcommand reset_command();

}  // namespace levels

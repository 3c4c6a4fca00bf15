// The check subcommand: every fault of a level file that would spoil a level in the game.
#pragma once

#include <ostream>
#include <string>

#include "command.h"
#include "faults.h"
#include "game_file.h"

namespace levels {

// The faults of a file in the game's format, read already, as check reports them; while there is
// none, a summary line for each level is added to summaries. The file's faults are moved out.
FaultList game_file_faults(const std::string& path, GameFile& file, std::string& summaries);

// Checks a level file, in the game's format or a collection in the notation: reports every fault
// to err and returns 1, or prints one summary line per level to out and returns 0.
int check(const std::string& path, std::ostream& out, std::ostream& err);

// The same for a file in the game's format read from a stream; name is used in the messages.
int check_game_file(const std::string& name, GameFile file, std::ostream& out, std::ostream& err);

// The subcommand's row of the tool's table.
Subcommand check_command();

}  // namespace levels

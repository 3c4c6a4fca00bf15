// The use subcommand: the player's own level file, made from a collection or a shipped set.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command.h"
#include "solver.h"
#include "source.h"

namespace levels {

// How hard use tries to prove a level unsolvable before it takes it anyway: a level it gives up
// on is taken.
constexpr SolveLimits kUseLimits{200000, 2.0, 256};

// Where the installed tool finds the collection of a shipped set after the first: found from the
// tool's own folder, as the launcher finds the data folder, so any prefix works.
std::string shipped_set(long set);

// The player's level file, ${XDG_DATA_HOME:-$HOME/.local/share}/pellimar/fisiere/nivel.in, or
// empty when neither variable is set.
std::string player_level_file();

// The levels to play from level `from` (1 for the first) of the collection on, as many as the
// game reads or fewer when the collection runs out, each one the game can play: the others on
// the way are named to err with the reason, one line each. A level that `limits` do not prove
// unsolvable is taken.
std::vector<SourceLevel> choose_levels(const Collection& collection, long from,
                                       const SolveLimits& limits, std::ostream& err);

// Writes the game's number of levels from level `from` (1 for the first) of the collection on
// that the game's file can hold, skipping and naming each one it cannot; returns 1 and writes
// nothing when there are fewer.
int use(const std::string& path, long from, std::ostream& out, std::ostream& err);

// The subcommand's row of the tool's table.
Subcommand use_command();

}  // namespace levels

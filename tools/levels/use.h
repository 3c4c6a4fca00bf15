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

// The game's level file made from a collection: the levels taken for it, its text, and the
// errors that keep it from being made (then nothing is to be written).
struct LevelFile {
    std::vector<SourceLevel> levels;
    std::string text;
    std::vector<std::string> errors;
};

// The level file of the levels that choose_levels takes from level `from` of the collection on,
// under use's limits, naming to err each one it skips; an error when they are fewer than the
// game's number of levels.
LevelFile make_level_file(const Collection& collection, long from, std::ostream& err);

// What check finds wrong with a level file's text, the file named path in the messages.
std::vector<std::string> level_file_faults(const std::string& path, const std::string& text);

// Says which level of the collection became which level of the game, a line each.
void print_taken(const std::vector<SourceLevel>& levels, std::ostream& out);

// Writes the game's number of levels from level `from` (1 for the first) of the collection on
// that the game's file can hold, skipping and naming each one it cannot; returns 1 and writes
// nothing when there are fewer.
int use(const std::string& path, long from, std::ostream& out, std::ostream& err);

// The subcommand's row of the tool's table.
Subcommand use_command();

}  // namespace levels

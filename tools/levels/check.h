// The check subcommand: every fault of a level file that would spoil a level in the game.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "analysis.h"
#include "board.h"
#include "game_file.h"
#include "source.h"

namespace levels {

// A fault of one level, at a cell (row and column from 0) or, with row -1, of the whole level,
// and whether it keeps the level from being solved (walls open to the board's edge do not: the
// game's edge stops the man).
struct Fault {
    int row;
    int col;
    std::string message;
    bool blocks_solving;
};

// The faults of one level read from the file: the man, the walls, boxes and targets.
std::vector<Fault> level_faults(const Board& board);

// The same for a level whose cells are counted already.
std::vector<Fault> level_faults(const Census& census);

// A fault of a level of a game level file: "FILE: level N[, row R, column C]: message".
std::string fault_line(const std::string& path, int level, const Fault& fault);

// A fault of a level of a collection, at its place in the file.
std::string fault_message(const SourceLevel& level, const Fault& fault);

// The faults of a file as check lists them: the first kListedErrors, and the count of the
// others.
struct FaultList {
    std::vector<std::string> listed;
    long unlisted = 0;
};

// The faults of a file in the game's format, read already, as check reports them; while there is
// none, a summary line for each level is added to summaries. The file's messages are moved out.
FaultList game_file_faults(const std::string& path, GameFile& file, std::string& summaries);

// Checks a level file, in the game's format or a collection in the notation: reports every fault
// to err and returns 1, or prints one summary line per level to out and returns 0.
int check(const std::string& path, std::ostream& out, std::ostream& err);

// The same for a file in the game's format read from a stream; name is used in the messages.
int check_game_file(const std::string& name, GameFile file, std::ostream& out, std::ostream& err);

}  // namespace levels

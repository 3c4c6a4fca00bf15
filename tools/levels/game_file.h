// Reading the game's level file: whitespace-separated cell codes, 768 to a level.
#pragma once

#include <string>
#include <vector>

#include "board.h"
#include "faults.h"

namespace levels {

// Whether the file could be opened, its complete levels, whether each was read without a bad token,
// the cells of a last incomplete level, and the faults of the bad tokens.
struct GameFile {
    bool opened = true;
    std::vector<Board> levels;
    std::vector<bool> readable;
    int leftover_cells = 0;
    FaultList faults;
};

// Reads a level file from its text; name is used in the messages.
GameFile read_game(const std::string& name, const std::string& text);

// Reads a level file from disk; a file that cannot be opened gives one fault.
GameFile read_game_file(const std::string& path);

}  // namespace levels

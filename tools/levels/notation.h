// The level notation written: what stands on a cell, a board drawn as text, and what of a level
// the game's file can hold.
#pragma once

#include <string>
#include <vector>

#include "board.h"
#include "symbols.h"

namespace levels {

// The notation of the cells, one line a row: floor at the end of a line and empty lines at the
// end are left out.
std::string write_notation(const std::vector<std::vector<Contents>>& rows);

// Why the game's file, which has one code per cell, cannot hold the contents: a box or the man
// on a target; empty when it can.
std::string unstorable(const Contents& contents);

// The code the game's file gives the contents that it can hold.
int stored_code(const Contents& contents);

// The smallest rectangle holding every cell that is not floor, in rows and columns; empty
// (bottom above top) on a board of floor only.
struct Bounds {
    int top = BOARD_ROWS;
    int bottom = -1;
    int left = BOARD_COLS;
    int right = -1;
};

Bounds drawn_bounds(const Board& board);

// What stands on a cell of the board.
Contents contents_at(const Board& board, int row, int col);

// The board in the notation, cut to the bounding box of the cells that are not floor.
std::string draw_level(const Board& board);

}  // namespace levels

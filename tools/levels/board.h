// The game's board as the level tools see it: a level's cells and the four directions, on the
// game's own size and cell codes.
#pragma once

#include <array>

#include "play/facts.h"

namespace levels {

// The board's size, the cell codes and the number of levels are the game's own (play/facts.h).
constexpr int kCells = BOARD_ROWS * BOARD_COLS;  // cells of one level in the game's file
constexpr int kLastCode = COD_OM;                // the highest cell code

// One level laid out on the board: a cell code per cell, indexed [row][column], a short as the
// game reads it, and where a target lies beneath the box or the man of a cell, which the game's
// file has no code for.
struct Board {
    std::array<std::array<short, BOARD_COLS>, BOARD_ROWS> code{};
    std::array<std::array<bool, BOARD_COLS>, BOARD_ROWS> target_below{};
};

// A step of the man: row and column change and its letters in the move notation.
struct Direction {
    int drow;
    int dcol;
    char walk;
    char push;
};

constexpr std::array<Direction, 4> kDirections{{
    {-1, 0, 'u', 'U'},
    {1, 0, 'd', 'D'},
    {0, -1, 'l', 'L'},
    {0, 1, 'r', 'R'},
}};

inline int cell_index(int row, int col) {
    return row * BOARD_COLS + col;
}
inline int row_of(int cell) {
    return cell / BOARD_COLS;
}
inline int col_of(int cell) {
    return cell % BOARD_COLS;
}

// The code of the cell at an index.
inline int code_at(const Board& board, int cell) {
    return board.code[row_of(cell)][col_of(cell)];
}

}  // namespace levels

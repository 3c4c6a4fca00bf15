// The game's board as the level tools see it: its size, the cell codes and the four directions.
#pragma once

#include <array>

#include "play/facts.h"

namespace levels {

constexpr int kRows = BOARD_ROWS;            // board height in cells
constexpr int kCols = BOARD_COLS;            // board width in cells
constexpr int kCells = kRows * kCols;        // cells of one level in the game's file
constexpr int kLevelCount = NUMAR_NIVELURI;  // levels the game reads from its file

// The cell codes of the game's level file.
constexpr int kFloor = COD_PODEA;
constexpr int kWall = COD_ZID;
constexpr int kBox = COD_CUTIE;
constexpr int kTarget = COD_CENTRU;
constexpr int kMan = COD_OM;
constexpr int kLastCode = kMan;

// One level laid out on the board: a cell code per cell, indexed [row][column], a short as the
// game reads it, and where a target lies beneath the box or the man of a cell, which the game's
// file has no code for.
struct Board {
    std::array<std::array<short, kCols>, kRows> code{};
    std::array<std::array<bool, kCols>, kRows> target_below{};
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
    return row * kCols + col;
}
inline int row_of(int cell) {
    return cell / kCols;
}
inline int col_of(int cell) {
    return cell % kCols;
}
inline bool on_board(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
}

// The code of the cell at an index.
inline int code_at(const Board& board, int cell) {
    return board.code[row_of(cell)][col_of(cell)];
}

}  // namespace levels

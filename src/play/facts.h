// The game's facts that the game, its tools and its tests share: the board, its cells and their
// codes, and the level file. It needs nothing else.
#pragma once

// The board's geometry: 24 rows of 32 square cells of 32 pixels, filling the window exactly.
constexpr int BOARD_ROWS = 24;
constexpr int BOARD_COLS = 32;
constexpr int CELL_SIZE = 32;

// The cell codes of the level file; the grids store the first three of them.
constexpr short COD_PODEA = 0;   // floor
constexpr short COD_ZID = 1;     // wall
constexpr short COD_CUTIE = 2;   // box
constexpr short COD_CENTRU = 3;  // target
constexpr short COD_OM = 4;      // the man's start

// The level file, relative to the game directory.
constexpr char LEVEL_FILE[] = "fisiere/nivel.in";
// How many levels a game has.
constexpr short NUMAR_NIVELURI = 10;

// True when (row, col) is a cell of the board.
constexpr bool pe_tabla(int row, int col) {
    return row >= 0 && row < BOARD_ROWS && col >= 0 && col < BOARD_COLS;
}

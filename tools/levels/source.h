// The level notation, read and written: collections of drawn levels with their titles, laid out
// centred on the board, and cells written back as text.
#pragma once

#include <string>
#include <vector>

#include "board.h"

namespace levels {

// What stands on one cell.
struct Contents {
    bool wall = false;
    bool box = false;
    bool target = false;
    bool man = false;
};

// Written where the notation has no character for what stands on a cell (the man or a box on a
// wall, the man on a box); the reader refuses it like any other unknown character.
constexpr char kUndrawable = '!';

// A cell drawn in rows of the notation: its row and column from 0 and what stands on it.
struct DrawnCell {
    int row;
    int col;
    Contents contents;
};

// The cells of one drawing other than floor, in reading order, or the errors of its characters
// ("NAME:LINE:COL: message", the rows counted from first_line and the columns from 1).
struct Drawing {
    std::vector<DrawnCell> cells;
    std::vector<std::string> errors;
};

// Reads rows as one drawing, an empty row being a row of floor.
Drawing read_drawing(const std::string& name, const std::vector<std::string>& rows,
                     int first_line = 1);

// The notation of the cells, one line a row: floor at the end of a line and empty lines at the
// end are left out.
std::string write_notation(const std::vector<std::vector<Contents>>& rows);

// A level of a collection: its number in the file from 1, its title (empty when the file gives
// none), the file's lines and columns that its drawing's bounding box spans and the board's row
// and column where its first cell lands, the board, and what keeps it from the board.
struct SourceLevel {
    std::string file;
    int number = 1;
    std::string title;
    int first_line = 1;
    int first_column = 1;
    int last_line = 1;
    int last_column = 1;
    int top = 0;
    int left = 0;
    Board board;
    std::vector<std::string> errors;
};

// The levels of a file in the notation, or the errors that concern the whole file.
struct Collection {
    std::vector<SourceLevel> levels;
    std::vector<std::string> errors;
};

// Reads a collection from its text; name is used in the messages.
Collection read_collection(const std::string& name, const std::string& text);

// Reads a collection from disk; a file that cannot be opened gives one error.
Collection read_collection_file(const std::string& path);

// Reads a whole file into text; false, with "PATH: cannot open: REASON" as the error, when it
// cannot be opened.
bool read_whole_file(const std::string& path, std::string& text, std::string& error);

// True for a text with a '#' in it, which is read in the notation: every drawn level has walls,
// and the game's level file holds only numbers.
bool is_drawing(const std::string& text);

// The same for the contents of a file.
bool holds_drawing(const std::string& path);

// "1 NOUN" or "N NOUNs": a count and what it counts, singular or plural as the count needs.
std::string counted(long count, const std::string& noun);

// "level N \"TITLE\"", the title left out when the level has none.
std::string level_name(const SourceLevel& level);

// "FILE:LINE:COL: level N \"TITLE\": text".
std::string level_message(const SourceLevel& level, int line, int column, const std::string& text);

// The same for a cell of the board, at its place in the file when the drawing covers it and at
// the drawing's start otherwise, with the cell named.
std::string cell_message(const SourceLevel& level, int row, int col, const std::string& text);

// Why the game's file, which has one code per cell, cannot hold the contents: a box or the man
// on a target; empty when it can.
std::string unstorable(const Contents& contents);

// The code the game's file gives the contents that it can hold.
int stored_code(const Contents& contents);

// Adds an error for every cell of the level that the game's file cannot hold; with the level's
// own errors, they keep it out of that file.
void add_unstorable_cells(const SourceLevel& level, std::vector<std::string>& errors);

// The smallest rectangle holding every cell that is not floor, in rows and columns; empty
// (bottom above top) on a board of floor only.
struct Bounds {
    int top = kRows;
    int bottom = -1;
    int left = kCols;
    int right = -1;
};

Bounds drawn_bounds(const Board& board);

// What stands on a cell of the board.
Contents contents_at(const Board& board, int row, int col);

// The board in the notation, cut to the bounding box of the cells that are not floor.
std::string draw_level(const Board& board);

}  // namespace levels

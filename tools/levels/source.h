// The level notation read: collections of drawn levels with their titles, laid out centred on
// the board, and the places of their faults.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board.h"
#include "faults.h"
#include "notation.h"

namespace levels {

// A cell drawn in rows of the notation: its row and column from 0 and what stands on it.
struct DrawnCell {
    int row;
    int col;
    Contents contents;
};

// The cells of one drawing other than floor, in reading order, or the faults of its characters
// (the rows counted from first_line and the columns from 1).
struct Drawing {
    std::vector<DrawnCell> cells;
    FaultList faults;
};

// Reads rows as one drawing, an empty row being a row of floor.
Drawing read_drawing(const std::string& name, const std::vector<std::string>& rows,
                     int first_line = 1);

// A level read from a file: the file and how it names places (a collection, or the game's level
// file, whose levels have a number and a board only), its number in the file from 1, its title
// (empty when the file gives none), the file's lines and columns that its drawing's bounding box
// spans and the board's row and column where its first cell lands, the board, and the faults that
// keep it from the board.
struct SourceLevel {
    std::string file;
    Form form = Form::kSource;
    int number = 1;
    std::string title;
    int first_line = 1;
    int first_column = 1;
    int last_line = 1;
    int last_column = 1;
    int top = 0;
    int left = 0;
    Board board;
    FaultList faults;
};

// Where a fault of the whole level is named: at the first cell of its drawing.
Place level_place(const SourceLevel& level);

// Where a fault of a cell of the board is named: at its place in the file when the drawing
// covers it, and at the drawing's start with the cell's row and column otherwise.
Place cell_place(const SourceLevel& level, int row, int col);

// A file in the notation: its name, its text, where its titles stand, the count of its levels,
// and the faults that concern the whole file. Its levels are
// read from the text one at a time, so that reading a collection costs its text and one board.
struct Collection {
    std::string name;
    std::string text;
    bool titles_before = false;
    int count = 0;
    FaultList faults;
};

// Reads a collection from its text; name is used in the messages.
Collection read_collection(const std::string& name, std::string text);

// Reads a collection from disk; a file that cannot be opened gives one fault.
Collection read_collection_file(const std::string& path);

// Reads the collection's levels in order into one level after the other and hands each to
// take, which may move from it; take returns false to stop.
void for_each_level(const Collection& collection, const std::function<bool(SourceLevel&)>& take);

// The collection's level of that number from 1, which it must hold.
SourceLevel level_at(const Collection& collection, int number);

// Reads a whole file into text; false, with the fault, when it cannot be opened or read.
bool read_whole_file(const std::string& path, std::string& text, Fault& fault);

// True for a text with a '#' in it, which is read in the notation: every drawn level has walls,
// and the game's level file holds only numbers.
bool is_drawing(const std::string& text);

// The same for the contents of a file.
bool holds_drawing(const std::string& path);

}  // namespace levels

// Reading a level source in the text notation and laying it out, centred, on the board, and
// drawing a board in the notation.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "board.h"

namespace levels {

// A source read onto the board, or the errors that kept it off ("FILE:LINE:COL: message").
struct SourceLevel {
    Board board;
    std::vector<std::string> errors;
};

// Reads one level in the text notation from a stream; name is used in the error messages.
SourceLevel read_source(const std::string& name, std::istream& in);

// Reads one level source file.
SourceLevel read_source_file(const std::string& path);

// The level in the text notation, cut to the bounding box of the cells that are not floor; every
// code on the board must be one of the notation's.
std::string draw_level(const Board& board);

}  // namespace levels

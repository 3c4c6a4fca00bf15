// The convert subcommand: the game's level file written from ten level sources.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "board.h"

namespace levels {

// A level in the game's format: 24 lines of 32 space-separated cell codes.
std::string format_level(const Board& board);

// Reads the sources in the given order and writes the level file to out_path; on any error it
// reports every one to err, writes nothing and returns 1, otherwise returns 0.
int convert(const std::string& out_path, const std::vector<std::string>& sources,
            std::ostream& err);

}  // namespace levels

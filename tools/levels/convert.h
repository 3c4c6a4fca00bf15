// The convert subcommand: the game's level file written from the levels of ten level sources.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board.h"
#include "command.h"
#include "source.h"

namespace levels {

// A level in the game's format: 24 lines of 32 space-separated cell codes.
std::string format_level(const Board& board);

// The game's level file holding the levels in order.
std::string format_levels(const std::vector<SourceLevel>& levels);

// What is wrong with a written file before it takes its place; no errors to let it.
using FileCheck = std::function<std::vector<std::string>(const std::string& path)>;

// Writes text to a temporary file beside path, checks it and renames it to path, so that path
// holds its old content or the whole new one; on failure the temporary file goes and the
// errors are returned.
std::vector<std::string> replace_file(const std::string& path, const std::string& text,
                                      const FileCheck& check);

// Reads every level of the sources in the given order and writes the level file to out_path
// through a temporary file and a rename; on any error it reports every one to err, writes
// nothing and returns 1, otherwise returns 0. It never writes over one of its sources, nor over
// an existing file that is not a game level file: it says so in one line and returns 1.
int convert(const std::string& out_path, const std::vector<std::string>& sources,
            std::ostream& err);

// The subcommand's row of the tool's table.
Subcommand convert_command();

}  // namespace levels

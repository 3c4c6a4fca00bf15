// The messages that name a place: in a source its file, line, column and level; in the game's
// level file its level, row and column; and the lists of them that keep the first hundred.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace levels {

struct SourceLevel;

// The most errors a list keeps: the others are counted only, so that the messages of a damaged
// file take no more room than these.
constexpr std::size_t kListedErrors = 100;

// Adds the error that make() gives to a list that keeps the first kListedErrors of them, or
// counts it in unlisted; make is called only for an error that is kept.
template <typename Make>
void list_error(std::vector<std::string>& errors, long& unlisted, Make make) {
    if (errors.size() < kListedErrors) {
        errors.push_back(make());
    } else {
        ++unlisted;
    }
}

// "NAME: and N more errors", the line that ends a list with errors it did not keep.
std::string unlisted_line(const std::string& name, long unlisted);

// Prints the errors, one a line, and the line of those not kept; true when there are any.
bool print_listed(const std::vector<std::string>& errors, long unlisted, const std::string& name,
                  std::ostream& err);

// "1 NOUN" or "N NOUNs": a count and what it counts, singular or plural as the count needs.
std::string counted(long count, const std::string& noun);

// "NAME:LINE:COL: ", lines and columns from 1.
std::string position(const std::string& name, int line, int column);

// "level N \"TITLE\"", the title left out when the level has none.
std::string level_name(const SourceLevel& level);

// "FILE:LINE:COL: level N \"TITLE\": text".
std::string level_message(const SourceLevel& level, int line, int column, const std::string& text);

// The same for a cell of the board, at its place in the file when the drawing covers it and at
// the drawing's start otherwise, with the cell named.
std::string cell_message(const SourceLevel& level, int row, int col, const std::string& text);

// "FILE: level N" and "FILE: level N, row R, column C", rows and columns from 0: the prefixes
// of every message about a level of the game's level file.
std::string level_prefix(const std::string& name, int level);
std::string cell_prefix(const std::string& name, int level, int row, int col);

}  // namespace levels

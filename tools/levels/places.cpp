// The messages that name a place in a source or in the game's level file.
#include "places.h"

#include "source.h"

namespace levels {

// For example, counted(1, "error") gives "1 error", while 0 or 2 take the plural "errors".
std::string counted(long count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string unlisted_line(const std::string& name, long unlisted) {
    return name + ": and " + counted(unlisted, "more error");
}

// Returns whether any errors were kept, not whether any were counted; the counted ones only arise
// once the kept list is full.
bool print_listed(const std::vector<std::string>& errors, long unlisted, const std::string& name,
                  std::ostream& err) {
    for (const std::string& error : errors) {
        err << error << "\n";
    }
    if (unlisted > 0) {
        err << unlisted_line(name, unlisted) << "\n";
    }
    return !errors.empty();
}

std::string level_name(const SourceLevel& level) {
    std::string name = "level " + std::to_string(level.number);
    if (!level.title.empty()) {
        name += " \"" + level.title + '"';
    }
    return name;
}

std::string level_message(const SourceLevel& level, int line, int column, const std::string& text) {
    return position(level.file, line, column) + level_name(level) + ": " + text;
}

std::string cell_message(const SourceLevel& level, int row, int col, const std::string& text) {
    const int line = level.first_line + row - level.top;
    const int column = level.first_column + col - level.left;
    const bool drawn = row >= level.top && col >= level.left && line <= level.last_line &&
                       column <= level.last_column;
    if (drawn) {
        return level_message(level, line, column, text);
    }
    return level_message(
        level, level.first_line, level.first_column,
        text + " (board row " + std::to_string(row) + ", column " + std::to_string(col) + ")");
}

// The trailing ": " lets callers append the message text directly.
std::string position(const std::string& name, int line, int column) {
    return name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

std::string level_prefix(const std::string& name, int level) {
    return name + ": level " + std::to_string(level);
}

std::string cell_prefix(const std::string& name, int level, int row, int col) {
    return level_prefix(name, level) + ", row " + std::to_string(row) + ", column " +
           std::to_string(col);
}

}  // namespace levels

// Reads a level drawn in the text notation and places it at the centre of the board.
#include "source.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "analysis.h"

namespace levels {
namespace {

constexpr int kUnknown = -1;  // a character that is no cell of the notation

// A cell drawn in the source, at its 1-based line and column.
struct DrawnCell {
    int line;
    int column;
    int code;
};

// The characters of the notation and the cell codes they stand for.
constexpr std::array<std::pair<char, int>, 5> kNotation{{
    {' ', kFloor},
    {'#', kWall},
    {'$', kBox},
    {'.', kTarget},
    {'@', kMan},
}};

int code_of_char(char c) {
    for (const auto& [character, code] : kNotation) {
        if (character == c) {
            return code;
        }
    }
    return kUnknown;
}

std::string position(const std::string& name, int line, int column) {
    return name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

std::string char_error(char c) {
    if (c == '*') {
        return "'*' (a box on a target) cannot be stored: a cell carries one code";
    }
    if (c == '+') {
        return "'+' (the man on a target) cannot be stored: a cell carries one code";
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7f) {
        return std::string("unknown character '") + c + "'";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", byte);
    return std::string("unknown character (byte ") + hex + ")";
}

// The drawn cells of the source other than floor; bad characters go to the errors.
std::vector<DrawnCell> read_cells(const std::string& name, std::istream& in,
                                  std::vector<std::string>& errors) {
    std::vector<DrawnCell> cells;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            const int code = code_of_char(text[i]);
            if (code == kUnknown) {
                errors.push_back(position(name, line, column) + char_error(text[i]));
            } else if (code != kFloor) {
                cells.push_back({line, column, code});
            }
        }
    }
    return cells;
}

// The bounding box of the drawn cells, in source lines and columns.
struct Extent {
    int first_line;
    int first_column;
    int last_line;
    int last_column;
};

Extent extent_of(const std::vector<DrawnCell>& cells) {
    Extent extent{cells.front().line, cells.front().column, cells.front().line,
                  cells.front().column};
    for (const DrawnCell& cell : cells) {
        extent.first_column = std::min(extent.first_column, cell.column);
        extent.last_column = std::max(extent.last_column, cell.column);
        extent.last_line = std::max(extent.last_line, cell.line);
    }
    return extent;
}

// Reports the first cell, in reading order, that lies beyond the board's width or height from
// the drawing's first column or line.
void check_extent(const std::string& name, const std::vector<DrawnCell>& cells,
                  const Extent& extent, std::vector<std::string>& errors) {
    const auto wide = std::find_if(cells.begin(), cells.end(), [&](const DrawnCell& cell) {
        return cell.column - extent.first_column >= kCols;
    });
    if (wide != cells.end()) {
        errors.push_back(position(name, wide->line, wide->column) + "level is " +
                         std::to_string(extent.last_column - extent.first_column + 1) +
                         " columns wide, the board has " + std::to_string(kCols));
    }
    const auto tall = std::find_if(cells.begin(), cells.end(), [&](const DrawnCell& cell) {
        return cell.line - extent.first_line >= kRows;
    });
    if (tall != cells.end()) {
        errors.push_back(position(name, tall->line, tall->column) + "level is " +
                         std::to_string(extent.last_line - extent.first_line + 1) +
                         " rows tall, the board has " + std::to_string(kRows));
    }
}

// Places the drawing so that its bounding box is centred; an odd spare cell goes to the right
// or to the bottom.
Board centre_on_board(const std::vector<DrawnCell>& cells, const Extent& extent) {
    const int top = (kRows - (extent.last_line - extent.first_line + 1)) / 2;
    const int left = (kCols - (extent.last_column - extent.first_column + 1)) / 2;
    Board board;
    for (const DrawnCell& cell : cells) {
        board.code[top + cell.line - extent.first_line][left + cell.column - extent.first_column] =
            cell.code;
    }
    return board;
}

}  // namespace

SourceLevel read_source(const std::string& name, std::istream& in) {
    SourceLevel level;
    const std::vector<DrawnCell> cells = read_cells(name, in, level.errors);
    if (cells.empty()) {
        if (level.errors.empty()) {
            level.errors.push_back(position(name, 1, 1) + "no level drawn");
        }
        return level;
    }
    const Extent extent = extent_of(cells);
    check_extent(name, cells, extent, level.errors);
    if (level.errors.empty()) {
        level.board = centre_on_board(cells, extent);
    }
    return level;
}

SourceLevel read_source_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        SourceLevel level;
        level.errors.push_back(path + ": cannot open: " + std::strerror(errno));
        return level;
    }
    return read_source(path, in);
}

std::string draw_level(const Board& board) {
    const Bounds bounds = drawn_bounds(board);
    std::string text;
    for (int row = bounds.top; row <= bounds.bottom; ++row) {
        std::string line;
        for (int col = bounds.left; col <= bounds.right; ++col) {
            const int code = board.code[row][col];
            line += std::find_if(kNotation.begin(), kNotation.end(), [code](const auto& entry) {
                        return entry.second == code;
                    })->first;
        }
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
}

}  // namespace levels

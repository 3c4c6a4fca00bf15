// Writes boards in the level notation, and works out what of a level the game's file can hold.
#include "notation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "faults.h"

namespace levels {
namespace {

// Appends a row of the notation, count cells given by contents(i) from the left, without the
// floor at its end: written straight into the text, with no line of its own.
template <typename ContentsOf>
void append_row(std::string& text, std::size_t count, ContentsOf contents) {
    const std::size_t start = text.size();
    for (std::size_t i = 0; i < count; ++i) {
        text += char_of(contents(i));
    }
    const std::size_t drawn = text.find_last_not_of(' ');
    text.resize(drawn == std::string::npos || drawn < start ? start : drawn + 1);
    text += '\n';
}

// Drops the empty lines at the end of the text.
void drop_empty_lines(std::string& text) {
    while (!text.empty() && text.back() == '\n' &&
           (text.size() == 1 || text[text.size() - 2] == '\n')) {
        text.pop_back();
    }
}

}  // namespace

std::string write_notation(const std::vector<std::vector<Contents>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        append_row(text, row.size(), [&](std::size_t i) { return row[i]; });
    }
    drop_empty_lines(text);
    return text;
}

std::string unstorable(const Contents& contents) {
    if (!contents.target || !(contents.box || contents.man)) {
        return "";
    }
    Fault fault = make_fault(Place{}, FaultKind::kUnstorable);
    fault.word = char_of(contents);
    return fault_message(fault);
}

int stored_code(const Contents& contents) {
    if (contents.wall) {
        return COD_ZID;
    }
    if (contents.box) {
        return COD_CUTIE;
    }
    if (contents.man) {
        return COD_OM;
    }
    return contents.target ? COD_CENTRU : COD_PODEA;
}

Bounds drawn_bounds(const Board& board) {
    Bounds bounds;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            if (board.code[row][col] != COD_PODEA) {
                bounds.top = std::min(bounds.top, row);
                bounds.bottom = std::max(bounds.bottom, row);
                bounds.left = std::min(bounds.left, col);
                bounds.right = std::max(bounds.right, col);
            }
        }
    }
    return bounds;
}

Contents contents_at(const Board& board, int row, int col) {
    const int code = board.code[row][col];
    const bool below = board.target_below[row][col];
    return {code == COD_ZID, code == COD_CUTIE, code == COD_CENTRU || below, code == COD_OM};
}

std::string draw_level(const Board& board) {
    const Bounds bounds = drawn_bounds(board);
    std::string text;
    const auto width = static_cast<std::size_t>(std::max(0, bounds.right - bounds.left + 1));
    text.reserve((width + 1) *
                 static_cast<std::size_t>(std::max(0, bounds.bottom - bounds.top + 1)));
    for (int row = bounds.top; row <= bounds.bottom; ++row) {
        append_row(text, width, [&](std::size_t i) {
            return contents_at(board, row, bounds.left + static_cast<int>(i));
        });
    }
    drop_empty_lines(text);
    return text;
}

}  // namespace levels

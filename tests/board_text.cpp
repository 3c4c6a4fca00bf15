// Writes the game's grids and the man's place in the level notation.
#include "board_text.h"

#include "play/board.h"

namespace {

// The man is tested first, so a man on a target reads '+'; a wall wins over any box or target
// codes on the same cell.
char cell_char(int row, int col) {
    const bool box = cutii[row][col] == COD_CUTIE;
    const bool target = centre[row][col] == COD_CENTRU;
    if (row == yom && col == xom) {
        return target ? '+' : '@';
    }
    if (lvl[row][col] == COD_ZID) {
        return '#';
    }
    if (box) {
        return target ? '*' : '$';
    }
    return target ? '.' : ' ';
}

}  // namespace

std::string board_text(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        // For an all-space row, find_last_not_of gives npos, and npos + 1 wraps to 0, so the row
        // becomes a bare newline.
        text += row.substr(0, row.find_last_not_of(' ') + 1) + '\n';
    }
    // Drops trailing empty lines but keeps the newline that ends the last drawn row.
    while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') {
        text.pop_back();
    }
    // When no row has anything drawn, only "\n" remains, and that comes back as an empty string.
    return text == "\n" ? "" : text;
}

std::string board_text() {
    std::vector<std::string> rows;
    for (int row = 0; row < BOARD_ROWS; row++) {
        std::string line;
        for (int col = 0; col < BOARD_COLS; col++) {
            line += cell_char(row, col);
        }
        rows.push_back(line);
    }
    return board_text(rows);
}

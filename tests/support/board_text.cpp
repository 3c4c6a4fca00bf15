// Writes the game's grids and the man's place in the level notation, with the level tool's writer.
#include "board_text.h"

#include <algorithm>
#include <stdexcept>

#include "play/board.h"
#include "source.h"

namespace {

// One cell of the game's current state: a wall where lvl holds COD_ZID, a box where cutii holds
// COD_CUTIE, a target where centre holds COD_CENTRU, and the man where (yom, xom) is (row, col).
levels::Contents contents_at(int row, int col) {
    return {lvl[row][col] == COD_ZID, cutii[row][col] == COD_CUTIE, centre[row][col] == COD_CENTRU,
            row == yom && col == xom};
}

}  // namespace

std::string board_text(const std::vector<std::string>& rows) {
    // Any fault in the rows throws the first one's text, so only rows the reader accepts are
    // written back.
    const levels::Drawing drawing = levels::read_drawing("board_text", rows);
    if (levels::any(drawing.faults)) {
        throw std::invalid_argument(levels::fault_text(drawing.faults.listed.front()));
    }
    // The grid is as wide as the longest row; cells that shorter rows leave out stay default
    // Contents, which the writer drops as trailing floor.
    std::size_t width = 0;
    for (const std::string& row : rows) {
        width = std::max(width, row.size());
    }
    std::vector<std::vector<levels::Contents>> cells(rows.size(),
                                                     std::vector<levels::Contents>(width));
    for (const levels::DrawnCell& cell : drawing.cells) {
        cells[cell.row][cell.col] = cell.contents;
    }
    return levels::write_notation(cells);
}

std::string board_text() {
    // Every one of the BOARD_ROWS by BOARD_COLS cells is taken from the game, so the text shows
    // the whole board as it stands at the call.
    std::vector<std::vector<levels::Contents>> cells(BOARD_ROWS);
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int col = 0; col < BOARD_COLS; col++) {
            cells[row].push_back(contents_at(row, col));
        }
    }
    return levels::write_notation(cells);
}

// Checks the rules of play on the game's grids and aborts, showing the board, when one breaks.
#include "rules.h"

#include <cstdio>
#include <cstdlib>

#include "board_text.h"
#include "report.h"

namespace {

// The pass being checked, shown with the board when a rule of the pass breaks.
const PassStart* pass_start = nullptr;
// True while the man stands where a level without a man left him, on one of its boxes: he keeps
// his place from the level before, whatever the new level holds there.
bool left_on_a_box = false;

// Copies the board's cells from one grid to another (the game's are larger than the board).
template <int TO_ROWS, int TO_COLS, int FROM_ROWS, int FROM_COLS>
void copy_cells(short (&to)[TO_ROWS][TO_COLS], const short (&from)[FROM_ROWS][FROM_COLS]) {
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            to[r][c] = from[r][c];
        }
    }
}

// Shows the board now and, for a rule of a pass, as the pass started (the grids are changed
// for that, since the program ends here), then aborts.
[[noreturn]] void broken(const char* rule) {
    std::fprintf(report_stream(),
                 "rule broken: %s\nman at row %d, column %d; %d boxes in the level\n", rule, yom,
                 xom, nrcutii);
    std::fprintf(report_stream(), "now:\n%s", board_text().c_str());
    if (pass_start != nullptr) {
        copy_cells(cutii, pass_start->boxes);
        yom = pass_start->man_row;
        xom = pass_start->man_col;
        std::fprintf(report_stream(), "when the pass started%s:\n%s",
                     pass_start->reset_pending ? " (a reset asked for)" : "", board_text().c_str());
    }
    std::abort();
}

// Whether a grid of boxes (the board's, or one of its own size) has a box at a cell of the board.
template <int ROWS, int COLS>
bool has_box(const short (&boxes)[ROWS][COLS], int row, int col) {
    return pe_tabla(row, col) && boxes[row][col] == COD_CUTIE;
}

template <int ROWS, int COLS>
int boxes_on_targets(const short (&boxes)[ROWS][COLS]) {
    int placed = 0;
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            placed += static_cast<int>(boxes[r][c] == COD_CUTIE) &
                      static_cast<int>(centre[r][c] == COD_CENTRU);
        }
    }
    return placed;
}

// The cells whose box differs between the pass's start and now.
int changed_boxes(const PassStart& from) {
    int changed = 0;
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            changed += static_cast<int>(from.boxes[r][c] != cutii[r][c]);
        }
    }
    return changed;
}

// A step taken: one cell the way asked, and either no box moved or the one ahead pushed on.
void check_step(const PassStart& from) {
    if (yom != from.man_row + from.step_row || xom != from.man_col + from.step_col ||
        (from.step_row != 0) == (from.step_col != 0)) {
        broken("the man moved other than one step the way asked");
    }
    if (!pe_tabla(yom, xom) || lvl[yom][xom] == COD_ZID) {
        broken("the man stepped off the board or onto a wall");
    }
    const int beyond_row = yom + from.step_row;
    const int beyond_col = xom + from.step_col;
    const int changed = changed_boxes(from);
    const bool pushed = changed == 2 && has_box(from.boxes, yom, xom) &&
                        !has_box(from.boxes, beyond_row, beyond_col) &&
                        has_box(cutii, beyond_row, beyond_col);
    if (changed != 0 && !pushed) {
        broken("a step moved boxes other than the one ahead, one cell on");
    }
}

// A reset puts the boxes and the man back as loaded, undoing a step of the same drain.
void check_reset() {
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            if (cutii[r][c] != ccutii[r][c]) {
                broken("a reset left the boxes other than loaded");
            }
        }
    }
    if (yom != cyom || xom != cxom) {
        broken("a reset left the man off his start");
    }
    left_on_a_box = false;
}

// The rules of the passes since the last wait, counted after their step and any reset.
void check_pass_from(const PassStart& from) {
    if (gata != boxes_on_targets(cutii)) {
        broken("gata is not the number of boxes on targets");
    }
    if (gata == nrcutii) {
        broken("a won level goes on");
    }
    if (from.reset_pending) {
        check_reset();
        return;
    }
    if (yom == from.man_row && xom == from.man_col) {
        if (changed_boxes(from) != 0) {
            broken("a refused step changed the boxes");
        }
        return;
    }
    left_on_a_box = false;
    check_step(from);
}

}  // namespace

PassStart start_of_pass() {
    PassStart start{};
    copy_cells(start.boxes, cutii);
    start.man_row = yom;
    start.man_col = xom;
    return start;
}

void check_board() {
    // Counted with plain arithmetic, no branch per cell: the loops run after every pass.
    int boxes = 0;
    int loaded_boxes = 0;
    int box_on_wall = 0;
    int walls_moved = 0;
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            const int box = static_cast<int>(cutii[r][c] == COD_CUTIE);
            boxes += box;
            loaded_boxes += static_cast<int>(ccutii[r][c] == COD_CUTIE);
            box_on_wall |= box & static_cast<int>(lvl[r][c] == COD_ZID);
            walls_moved |= static_cast<int>(lvl[r][c] != clvl[r][c]);
        }
    }
    if (box_on_wall) {
        broken("a box stands on a wall");
    }
    if (walls_moved) {
        broken("the walls are not as loaded");
    }
    if (boxes != nrcutii || loaded_boxes != nrcutii) {
        broken("the number of boxes is not the level's");
    }
    if (!pe_tabla(yom, xom)) {
        broken("the man is off the board");
    }
    const bool at_start_on_a_box = yom == cyom && xom == cxom && ccutii[cyom][cxom] == COD_CUTIE;
    if (cutii[yom][xom] == COD_CUTIE && !left_on_a_box && !at_start_on_a_box) {
        broken("the man stands on a box");
    }
}

void check_loaded_board() {
    left_on_a_box = has_box(cutii, yom, xom);
    check_board();
}

void check_pass(const PassStart& start) {
    pass_start = &start;
    check_pass_from(start);
    pass_start = nullptr;
}

void check_win() {
    if (boxes_on_targets(cutii) != nrcutii || gata != nrcutii) {
        broken("a level was won with a box off its targets");
    }
}

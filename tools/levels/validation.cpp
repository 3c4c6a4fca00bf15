// Checks a level for the game's file, for play and for use, with the faults that say why not.
#include "validation.h"

#include <algorithm>
#include <utility>

#include "notation.h"

namespace levels {
namespace {

// A fault at a cell of the board, placed by its row and column only.
Fault at_cell(int cell, FaultKind kind) {
    Fault fault;
    fault.place.row = row_of(cell);
    fault.place.col = col_of(cell);
    fault.kind = kind;
    return fault;
}

bool on_edge(int cell) {
    const int row = row_of(cell);
    const int col = col_of(cell);
    return row == 0 || row == BOARD_ROWS - 1 || col == 0 || col == BOARD_COLS - 1;
}

void check_men(const CellList& men, std::vector<Fault>& faults) {
    if (men.count == 0) {
        faults.push_back(make_fault(Place{}, FaultKind::kNoMan));
    }
    for (int i = 1; i < men.count; ++i) {
        faults.push_back(at_cell(men.cells[i], FaultKind::kAnotherMan));
    }
}

// True for a cell on the edge of the bounds or outside them.
bool on_or_outside(const Bounds& bounds, int cell) {
    const int row = row_of(cell);
    const int col = col_of(cell);
    return row <= bounds.top || row >= bounds.bottom || col <= bounds.left || col >= bounds.right;
}

// Walks from the man over every cell without a wall; an edge cell he can reach would let him
// step off the board. The place named is the nearest cell he reaches on the edge of the level's
// drawing, where he walks out of its walls: the walk meets the cells in order of distance, and
// no way out of the drawing misses its edge. The game's man is the last one in reading order.
void check_enclosure(const Board& board, const Census& census, int man,
                     std::vector<Fault>& faults) {
    AreaWalk walk;
    area_from(census.walls, neighbours_of_cells(), man, walk);
    if (std::none_of(begin(walk.queue), end(walk.queue), on_edge)) {
        return;
    }
    const Bounds bounds = drawn_bounds(board);
    const int* out = std::find_if(begin(walk.queue), end(walk.queue),
                                  [&](int cell) { return on_or_outside(bounds, cell); });
    faults.push_back(at_cell(*out, FaultKind::kOpenWalls));
}

void check_boxes(const Census& census, std::vector<Fault>& faults) {
    if (census.boxes.count > census.targets.count) {
        faults.push_back(
            make_fault(Place{}, FaultKind::kMoreBoxes, census.boxes.count, census.targets.count));
    }
    for (int box : census.boxes) {
        if (!census.live[box]) {
            faults.push_back(at_cell(box, FaultKind::kDeadBox));
        }
    }
}

// Adds a fault for every cell of a level read cleanly that the game's file cannot hold: a
// target below a box or the man, which a placed level has only where its drawing lies.
void add_unstorable_cells(const SourceLevel& level, FaultList& faults) {
    const int bottom = std::min(BOARD_ROWS - 1, level.top + level.last_line - level.first_line);
    const int right = std::min(BOARD_COLS - 1, level.left + level.last_column - level.first_column);
    for (int row = level.top; row <= bottom; ++row) {
        for (int col = level.left; col <= right; ++col) {
            if (level.board.target_below[row][col]) {
                add_fault(faults, [&] {
                    Fault fault = make_fault(cell_place(level, row, col), FaultKind::kUnstorable);
                    fault.word = level.board.code[row][col] == COD_CUTIE ? "*" : "+";
                    return fault;
                });
            }
        }
    }
}

}  // namespace

std::vector<Fault> cell_faults(const Board& board, const Census& census) {
    std::vector<Fault> faults;
    check_men(census.men, faults);
    if (census.men.count > 0) {
        check_enclosure(board, census, last_cell(census.men), faults);
    }
    check_boxes(census, faults);
    return faults;
}

Validation validate(const SourceLevel& level, Purpose purpose, const SolveLimits& limits) {
    Validation validation;
    FaultList& faults = validation.faults;
    faults = level.faults;
    if (any(faults)) {
        return validation;
    }
    if (purpose == Purpose::kStore || purpose == Purpose::kUse) {
        add_unstorable_cells(level, faults);
    }
    if (purpose == Purpose::kStore || any(faults)) {
        return validation;
    }
    validation.census = census_of(level.board);
    for (Fault& fault : cell_faults(level.board, validation.census)) {
        if (purpose == Purpose::kSolve && fault.kind == FaultKind::kOpenWalls) {
            continue;
        }
        const Place& at = fault.place;
        fault.place = at.row < 0 ? level_place(level) : cell_place(level, at.row, at.col);
        add_fault(faults, [&] { return std::move(fault); });
    }
    if (purpose == Purpose::kUse && !any(faults) &&
        solve(validation.census, limits, false).outcome == SolveOutcome::kNoSolution) {
        faults.listed.push_back(make_fault(level_place(level), FaultKind::kNoSolution));
    }
    return validation;
}

}  // namespace levels

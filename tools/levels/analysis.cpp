// Computes walls, neighbours, the man's walks and push distances on the board.
#include "analysis.h"

#include <algorithm>

namespace levels {
CellInts cells_holding(int value) {
    CellInts cells;
    cells.fill(value);
    return cells;
}

Walls walls_of(const Board& board) {
    Walls walls;
    for (int cell = 0; cell < kCells; ++cell) {
        walls[cell] = code_at(board, cell) == COD_ZID;
    }
    return walls;
}

std::vector<int> cells_with(const Board& board, int code) {
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (code_at(board, cell) == code) {
            cells.push_back(cell);
        }
    }
    return cells;
}

int neighbour(int cell, const Direction& direction) {
    const int row = row_of(cell) + direction.drow;
    const int col = col_of(cell) + direction.dcol;
    return pe_tabla(row, col) ? cell_index(row, col) : kOffBoard;
}

int behind_of(int cell, const Direction& direction) {
    const int row = row_of(cell) - direction.drow;
    const int col = col_of(cell) - direction.dcol;
    return pe_tabla(row, col) ? cell_index(row, col) : kOffBoard;
}

const Neighbours& neighbours_of_cells() {
    // The same for every board: worked out once.
    static const Neighbours all = [] {
        Neighbours next(kCells);
        for (int cell = 0; cell < kCells; ++cell) {
            for (std::size_t d = 0; d < kDirections.size(); ++d) {
                next[cell][d] = neighbour(cell, kDirections[d]);
            }
        }
        return next;
    }();
    return all;
}

namespace {

// Walks from a cell to its neighbours, breadth first, over every neighbour that reach(step, from)
// takes: it marks `step` as met from `from` and returns true, or returns false for a cell met
// before or one the man cannot enter. The queue ends with the cells met in the order met;
// returns the lowest.
template <typename Reach>
int walk_cells(const Neighbours& next, int start, CellList& queue, Reach reach) {
    queue.count = 0;
    add_cell(queue, start);
    int lowest = start;
    for (int head = 0; head < queue.count; ++head) {
        const int cell = queue.cells[head];
        lowest = std::min(lowest, cell);
        for (int step : next[cell]) {
            if (step != kOffBoard && reach(step, cell)) {
                add_cell(queue, step);
            }
        }
    }
    return lowest;
}

}  // namespace

int walk_from(const CellFlags& occupied, const Neighbours& next, int start, Walk& walk,
              bool with_from) {
    walk.distance.fill(kUnreached);
    walk.distance[start] = 0;
    return walk_cells(next, start, walk.queue, [&](int step, int from) {
        if (occupied[step] != 0 || walk.distance[step] != kUnreached) {
            return false;
        }
        walk.distance[step] = walk.distance[from] + 1;
        if (with_from) {
            walk.from[step] = from;
        }
        return true;
    });
}

int area_from(const CellFlags& occupied, const Neighbours& next, int start, AreaWalk& walk) {
    // The cells reached are marked in the walk's own copy of the grid, so that nothing is set
    // back after it and a cell is looked at once.
    constexpr std::uint8_t kReached = 1;
    walk.grid = occupied;
    walk.grid[start] = kReached;
    return walk_cells(next, start, walk.queue, [&](int step, int) {
        if (walk.grid[step] != 0) {
            return false;
        }
        walk.grid[step] = kReached;
        return true;
    });
}

std::string walk_letters(const CellFlags& occupied, const Neighbours& next, int from, int to,
                         Walk& walk) {
    walk_from(occupied, next, from, walk, true);
    std::string letters;
    for (int cell = to; cell != from; cell = walk.from[cell]) {
        const int back = walk.from[cell];
        for (const Direction& direction : kDirections) {
            if (neighbour(back, direction) == cell) {
                letters += direction.walk;
            }
        }
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

bool is_open(const Walls& walls, int cell) {
    return cell != kOffBoard && !walls[cell];
}

namespace {

// Works backwards from the targets in the queue at once: a box reaches cell c by one push from
// the cell behind c when the man has room behind that one in turn. Every such step from a cell
// met to one not met yet is handed to reach(from, to), which marks `from` as met and returns
// true, or returns false when it was met before; the walk goes on from the cells marked.
template <typename Reach>
void pull_walk(const Walls& walls, CellList& queue, Reach reach) {
    const Neighbours& next = neighbours_of_cells();
    for (int head = 0; head < queue.count; ++head) {
        const int cell = queue.cells[head];
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            const int from = next[cell][d];
            const int man = is_open(walls, from) ? next[from][d] : kOffBoard;
            if (is_open(walls, man) && reach(from, cell)) {
                add_cell(queue, from);
            }
        }
    }
}

// The flags true where a box could still be pushed onto some target.
CellFlags live_cells(const Walls& walls, const CellList& targets) {
    CellFlags live{};
    for (int target : targets) {
        live[target] = 1;
    }
    CellList queue = targets;
    pull_walk(walls, queue, [&](int from, int) {
        if (live[from] != 0) {
            return false;
        }
        live[from] = 1;
        return true;
    });
    return live;
}

}  // namespace

void push_distances(const Walls& walls, int target, int* distance, CellList& queue) {
    distance[target] = 0;
    queue.count = 0;
    add_cell(queue, target);
    pull_walk(walls, queue, [&](int from, int to) {
        if (distance[from] != kUnreached) {
            return false;
        }
        distance[from] = distance[to] + 1;
        return true;
    });
}

Census census_of(const Board& board) {
    Census census;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        // A row at a time, through its cells' addresses.
        const short* codes = board.code[row].data();
        const bool* below = board.target_below[row].data();
        for (int col = 0; col < BOARD_COLS; ++col) {
            const int code = codes[col];
            const int cell = cell_index(row, col);
            census.walls[cell] = code == COD_ZID;
            if (code == COD_OM) {
                add_cell(census.men, cell);
            } else if (code == COD_CUTIE) {
                add_cell(census.boxes, cell);
            }
            if (code == COD_CENTRU || below[col]) {
                add_cell(census.targets, cell);
            }
        }
    }
    census.live = live_cells(census.walls, census.targets);
    return census;
}

}  // namespace levels

// Computes walls, neighbours, the man's walks and push distances on the board.
#include "analysis.h"

#include <algorithm>

namespace levels {

Walls walls_of(const Board& board) {
    Walls walls(kCells, 0);
    for (int cell = 0; cell < kCells; ++cell) {
        walls[cell] = code_at(board, cell) == kWall;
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

std::vector<int> targets_of(const Board& board) {
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (code_at(board, cell) == kTarget || board.target_below[row_of(cell)][col_of(cell)]) {
            cells.push_back(cell);
        }
    }
    return cells;
}

int neighbour(int cell, const Direction& direction) {
    const int row = row_of(cell) + direction.drow;
    const int col = col_of(cell) + direction.dcol;
    return on_board(row, col) ? cell_index(row, col) : kOffBoard;
}

int behind_of(int cell, const Direction& direction) {
    const int row = row_of(cell) - direction.drow;
    const int col = col_of(cell) - direction.dcol;
    return on_board(row, col) ? cell_index(row, col) : kOffBoard;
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

int walk_from(const std::vector<std::uint8_t>& occupied, const Neighbours& next, int start,
              Walk& walk, bool with_from) {
    walk.distance.assign(kCells, kUnreached);
    if (with_from) {
        walk.from.assign(kCells, kOffBoard);
    }
    walk.queue.assign(1, start);
    walk.distance[start] = 0;
    int lowest = start;
    for (std::size_t head = 0; head < walk.queue.size(); ++head) {
        const int cell = walk.queue[head];
        lowest = std::min(lowest, cell);
        for (int step : next[cell]) {
            if (step != kOffBoard && occupied[step] == 0 && walk.distance[step] == kUnreached) {
                walk.distance[step] = walk.distance[cell] + 1;
                if (with_from) {
                    walk.from[step] = cell;
                }
                walk.queue.push_back(step);
            }
        }
    }
    return lowest;
}

std::string walk_letters(const std::vector<std::uint8_t>& occupied, const Neighbours& next,
                         int from, int to) {
    Walk walk;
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

// Works backwards from the targets at once: a box reaches cell c by one push from the cell
// behind c when the man has room behind that one in turn. Each cell gets the pushes from it to
// the nearest target.
std::vector<int> pull_distances(const Walls& walls, const std::vector<int>& targets) {
    std::vector<int> distance(kCells, kUnreached);
    std::vector<int> queue(targets.begin(), targets.end());
    queue.reserve(kCells);
    for (int target : targets) {
        distance[target] = 0;
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        for (const Direction& direction : kDirections) {
            const int from = neighbour(cell, direction);
            const int man = is_open(walls, from) ? neighbour(from, direction) : kOffBoard;
            if (is_open(walls, man) && distance[from] == kUnreached) {
                distance[from] = distance[cell] + 1;
                queue.push_back(from);
            }
        }
    }
    return distance;
}

}  // namespace

std::vector<int> push_distances(const Walls& walls, int target) {
    return pull_distances(walls, {target});
}

CellFlags live_cells(const Walls& walls, const std::vector<int>& targets) {
    const std::vector<int> distance = pull_distances(walls, targets);
    CellFlags live(kCells, 0);
    for (int cell = 0; cell < kCells; ++cell) {
        live[cell] = distance[cell] != kUnreached;
    }
    return live;
}

}  // namespace levels

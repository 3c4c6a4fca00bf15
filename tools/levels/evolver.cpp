// Hill climbing over rooms: each round changes one or two cells of the best room and proves the
// candidate's farthest start with the generator's backward search.
#include "evolver.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <tuple>
#include <vector>

#include "analysis.h"
#include "figures.h"
#include "replay.h"

namespace levels {
namespace {

// The kinds of change a round makes to a room.
enum class Change { kWallToFloor, kFloorToWall, kTargetMoved, kCount };

int pick(const std::vector<int>& cells, std::mt19937_64& random) {
    return cells[random() % cells.size()];
}

void set_code(Board& room, int cell, int code) {
    room.code[row_of(cell)][col_of(cell)] = static_cast<short>(code);
}

// The cells inside the room holding a code.
std::vector<int> inside_with(const Board& room, const std::vector<int>& inside, int code) {
    std::vector<int> cells;
    for (int cell : inside) {
        if (code_at(room, cell) == code) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// The walls beside the cells inside the room, each once.
std::vector<int> walls_beside(const Board& room, const std::vector<int>& inside) {
    std::vector<int> walls;
    std::vector<bool> taken(kCells, false);
    for (int cell : inside) {
        for (int side : neighbours_of_cells()[cell]) {
            if (side != kOffBoard && code_at(room, side) == COD_ZID && !taken[side]) {
                taken[side] = true;
                walls.push_back(side);
            }
        }
    }
    return walls;
}

// The column sum of a cell and its mirror image across the room's middle column, the sum of the
// walls' leftmost and rightmost columns.
int mirror_sum(const Board& room) {
    int left = BOARD_COLS;
    int right = 0;
    for (int wall : cells_with(room, COD_ZID)) {
        left = std::min(left, col_of(wall));
        right = std::max(right, col_of(wall));
    }
    return left + right;
}

// Sets a cell's code and, when the room is kept symmetric (mirror above 0), its mirror image's.
void set_mirrored(Board& room, int cell, int code, int mirror) {
    set_code(room, cell, code);
    const int col = mirror - col_of(cell);
    if (mirror > 0 && col >= 0 && col < BOARD_COLS) {
        set_code(room, cell_index(row_of(cell), col), code);
    }
}

// The room with one change of a kind drawn at random, or the room itself when it has no cell
// for that change; mirrored across the middle column when mirror is above 0.
Board changed(const Board& room, std::mt19937_64& random, int mirror) {
    const std::vector<int> inside = cells_inside(room, neighbours_of_cells());
    const std::vector<int> floor = inside_with(room, inside, COD_PODEA);
    Board next = room;
    switch (static_cast<Change>(random() % static_cast<int>(Change::kCount))) {
        case Change::kWallToFloor: {
            const std::vector<int> walls = walls_beside(room, inside);
            if (!walls.empty()) {
                set_mirrored(next, pick(walls, random), COD_PODEA, mirror);
            }
            break;
        }
        case Change::kFloorToWall:
            if (!floor.empty()) {
                set_mirrored(next, pick(floor, random), COD_ZID, mirror);
            }
            break;
        default:
            if (!floor.empty()) {
                set_mirrored(next, pick(inside_with(room, inside, COD_CENTRU), random), COD_PODEA,
                             mirror);
                set_mirrored(next, pick(floor, random), COD_CENTRU, mirror);
            }
            break;
    }
    return next;
}

// True when every cell inside the room is reached from the first one.
bool in_one_piece(const Board& room, const std::vector<int>& inside) {
    Walk walk;
    walk_from(walls_of(room), neighbours_of_cells(), inside.front(), walk, false);
    return walk.queue.count == static_cast<int>(inside.size());
}

// True when a candidate is a room to search: enclosed, in one piece, no larger than the drawn
// room, with as many targets as it and every one inside.
bool fits(const Board& room, const Board& drawn, std::size_t most_cells, int boxes) {
    const std::vector<int> inside = cells_inside(room, neighbours_of_cells());
    Fault unused;
    return !inside.empty() && inside.size() <= most_cells && in_one_piece(room, inside) &&
           cells_with(room, COD_CENTRU).size() == cells_with(drawn, COD_CENTRU).size() &&
           !room_fault(room, boxes, unused);
}

// True when no more than the percent of the level's solution's pushes go along tunnels.
bool keeps_within_tunnels(const Generated& made, int percent) {
    if (percent >= 100) {
        return true;
    }
    const std::vector<Push> pushes = replay(made.level, made.moves).box_pushes;
    return tunnel_pushes(made.level, pushes) * 100 <= percent * static_cast<int>(pushes.size());
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool operator<(const EvolveScore& a, const EvolveScore& b) {
    if (a.within_tunnels != b.within_tunnels) {
        return b.within_tunnels;
    }
    if (a.long_enough != b.long_enough) {
        return b.long_enough;
    }
    if (!a.long_enough && a.pushes != b.pushes) {
        return a.pushes < b.pushes;
    }
    return std::tie(a.lines, a.changes, a.pushes) < std::tie(b.lines, b.changes, b.pushes);
}

EvolveScore score_of(const Generated& made, const EvolveRequest& request) {
    return {keeps_within_tunnels(made, request.max_tunnel_percent),
            made.pushes >= request.min_pushes, made.box_lines, made.box_changes, made.pushes};
}

Evolved evolve(const Board& room, const EvolveRequest& request, const EvolveProgress& progress) {
    const auto start = std::chrono::steady_clock::now();
    Evolved evolved;
    evolved.made = generate(room, request.generate);
    if (evolved.made.outcome != SolveOutcome::kSolved) {
        return evolved;
    }
    const std::size_t most_cells = cells_inside(room, neighbours_of_cells()).size();
    Board best = room;
    std::mt19937_64 random(request.generate.seed);
    const int mirror = request.mirror ? mirror_sum(room) : 0;
    GenerateRequest each = request.generate;
    for (long round = 1; round <= request.rounds; ++round) {
        const double left = request.generate.limits.max_seconds - seconds_since(start);
        if (left <= 0) {
            evolved.ended = SolveOutcome::kTimeLimit;
            return evolved;
        }
        const Board candidate = changed(best, random, mirror);
        if (fits(candidate, room, most_cells, request.generate.boxes)) {
            each.limits.max_seconds = left;
            const Generated made = generate(candidate, each);
            if (made.outcome == SolveOutcome::kTimeLimit) {
                evolved.ended = SolveOutcome::kTimeLimit;
                return evolved;
            }
            if (made.outcome == SolveOutcome::kSolved &&
                !(score_of(made, request) < score_of(evolved.made, request))) {
                best = candidate;
                evolved.made = made;
            }
        }
        evolved.rounds = round;
        progress(round, evolved.made);
    }
    return evolved;
}

}  // namespace levels

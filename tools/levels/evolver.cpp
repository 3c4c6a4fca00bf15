// Hill climbing over rooms: each round changes one or two cells of the best room and proves the
// candidate's farthest start with the generator's backward search; and the trials of annealing,
// which change a level's start and room and judge each by the solver.
#include "evolver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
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

// True when no more than the percent of a solution's pushes go along tunnels.
bool keeps_within_tunnels(const Board& level, const std::string& moves, int percent) {
    if (percent >= 100) {
        return true;
    }
    const std::vector<Push> pushes = replay(level, moves).box_pushes;
    return tunnel_pushes(level, pushes) * 100 <= percent * static_cast<int>(pushes.size());
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// How much more a share of dead floor or repeated work beyond the few costs than one within.
constexpr double kBeyondCost = 4.0;

// The share of a whole that a count makes, and how far it goes beyond a percent of the whole.
double share(int count, int whole) {
    return whole > 0 ? static_cast<double>(count) / whole : 0.0;
}
double beyond(int count, int whole, int percent) {
    return std::max(0.0, share(count, whole) - percent / 100.0);
}

// The score of the trials by ideas, their figures found within the limits.
TrialScore ideas_within(const SolveLimits& limits) {
    return [limits](const Board& level, const std::string& moves) {
        return idea_score(ideas_of(level, moves, limits));
    };
}

// The kinds of change a trial makes to a level.
enum class Trial { kBoxMoved, kManMoved, kTargetMoved, kCellChanged, kCount };

// Moves what stands on one of the cells, when there is one, onto an empty floor cell.
void move_one(Board& level, const std::vector<int>& from, int to, int code,
              std::mt19937_64& random) {
    if (!from.empty()) {
        set_code(level, pick(from, random), COD_PODEA);
        set_code(level, to, code);
    }
}

// Makes one change of a kind drawn at random, mirrored across the middle column when mirror is
// above 0; the trial is looked at afterwards, so a change may spoil it (a mirrored cell may fall
// on a box, the man or a target).
void change_once(Board& level, std::mt19937_64& random, int mirror) {
    const std::vector<int> inside = cells_inside(level, neighbours_of_cells());
    const std::vector<int> floor = inside_with(level, inside, COD_PODEA);
    if (floor.empty()) {
        return;
    }
    const int to = pick(floor, random);
    switch (static_cast<Trial>(random() % static_cast<int>(Trial::kCount))) {
        case Trial::kBoxMoved:
            move_one(level, inside_with(level, inside, COD_CUTIE), to, COD_CUTIE, random);
            break;
        case Trial::kManMoved:
            move_one(level, inside_with(level, inside, COD_OM), to, COD_OM, random);
            break;
        case Trial::kTargetMoved: {
            const std::vector<int> targets = inside_with(level, inside, COD_CENTRU);
            if (!targets.empty()) {
                set_mirrored(level, pick(targets, random), COD_PODEA, mirror);
                set_mirrored(level, to, COD_CENTRU, mirror);
            }
            break;
        }
        default: {
            std::vector<int> cells = walls_beside(level, inside);
            cells.insert(cells.end(), floor.begin(), floor.end());
            const int cell = pick(cells, random);
            set_mirrored(level, cell, code_at(level, cell) == COD_ZID ? COD_PODEA : COD_ZID,
                         mirror);
            break;
        }
    }
}

// How many cells hold each code.
std::array<std::size_t, kLastCode + 1> code_counts(const Board& level) {
    std::array<std::size_t, kLastCode + 1> counts{};
    for (int code = 0; code <= kLastCode; ++code) {
        counts[code] = cells_with(level, code).size();
    }
    return counts;
}

// True when a trial is a level to solve: enclosed, in one piece, no larger than the start, with
// as many boxes, men and targets as it, every one of them inside the walls.
bool trial_fits(const Board& trial, const Board& start, std::size_t most_cells) {
    const std::vector<int> inside = cells_inside(trial, neighbours_of_cells());
    if (inside.empty() || inside.size() > most_cells || !in_one_piece(trial, inside) ||
        code_counts(trial) != code_counts(start)) {
        return false;
    }
    for (int code : {COD_CUTIE, COD_OM, COD_CENTRU}) {
        for (int cell : cells_with(trial, code)) {
            if (!std::binary_search(inside.begin(), inside.end(), cell)) {
                return false;
            }
        }
    }
    return true;
}

// The level with its push-optimal solution and its figures, as generate reports one.
Generated solved_level(const Board& level, const SolveResult& solved) {
    Generated made;
    made.outcome = solved.outcome;
    made.states = solved.states;
    if (solved.outcome == SolveOutcome::kSolved) {
        const std::vector<Push> pushes = replay(level, solved.moves).box_pushes;
        made.level = level;
        made.moves = solved.moves;
        made.pushes = solved.pushes;
        made.box_lines = box_lines(pushes);
        made.box_changes = box_changes(pushes);
    }
    return made;
}

// A number from 0 up to 1 drawn from the seed's sequence, the same on every machine.
double chance(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// True when a trial scoring the loss below the level last kept is kept anyway in the round.
bool keeps_worse(double loss, long round, const EvolveRequest& request, std::mt19937_64& random) {
    const double temperature =
        request.temperature * (1.0 - static_cast<double>(round - 1) / request.rounds);
    return temperature > 0 && chance(random) < std::exp(-loss / temperature);
}

}  // namespace

double idea_score(const Ideas& ideas) {
    const DeadFloor& floor = ideas.dead;
    const double kept = 1.0 - share(floor.dead, floor.reachable) -
                        share(ideas.repeated, ideas.pushes) -
                        kBeyondCost * (beyond(floor.dead, floor.reachable, kFewDeadPercent) +
                                       beyond(ideas.repeated, ideas.pushes, kFewRepeatedPercent));
    return ideas.difficulty * kept;
}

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
    return {keeps_within_tunnels(made.level, made.moves, request.max_tunnel_percent),
            made.pushes >= request.min_pushes, made.box_lines, made.box_changes, made.pushes};
}

Evolved evolve(const Board& room, const EvolveRequest& request, const EvolveProgress& progress) {
    if (request.anneal) {
        return anneal(room, request, ideas_within(request.generate.limits), progress);
    }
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

Evolved anneal(const Board& start, const EvolveRequest& request, const TrialScore& score,
               const EvolveProgress& progress) {
    const auto began = std::chrono::steady_clock::now();
    SolveLimits limits = request.generate.limits;
    Evolved evolved;
    evolved.made = solved_level(start, solve(start, limits));
    if (evolved.made.outcome != SolveOutcome::kSolved) {
        return evolved;
    }
    const std::size_t most_cells = cells_inside(start, neighbours_of_cells()).size();
    const int mirror = request.mirror ? mirror_sum(start) : 0;
    std::mt19937_64 random(request.generate.seed);
    Board kept = start;
    // A start beyond the share of tunnel pushes is where the trials begin, never their answer.
    double kept_score = keeps_within_tunnels(start, evolved.made.moves, request.max_tunnel_percent)
                            ? score(start, evolved.made.moves)
                            : -HUGE_VAL;
    double best_score = kept_score;
    for (long round = 1; round <= request.rounds; ++round) {
        limits.max_seconds = request.generate.limits.max_seconds - seconds_since(began);
        if (limits.max_seconds <= 0) {
            evolved.ended = SolveOutcome::kTimeLimit;
            return evolved;
        }
        Board trial = kept;
        bool whole = true;
        for (int changes = 1 + static_cast<int>(random() % 2); changes > 0 && whole; --changes) {
            change_once(trial, random, mirror);
            whole = trial_fits(trial, start, most_cells);
        }
        const SolveResult solved = whole ? solve(trial, limits) : SolveResult{};
        if (solved.outcome == SolveOutcome::kTimeLimit) {
            evolved.ended = SolveOutcome::kTimeLimit;
            return evolved;
        }
        if (solved.outcome == SolveOutcome::kSolved &&
            keeps_within_tunnels(trial, solved.moves, request.max_tunnel_percent)) {
            const double trial_score = score(trial, solved.moves);
            if (trial_score >= kept_score ||
                keeps_worse(kept_score - trial_score, round, request, random)) {
                kept = trial;
                kept_score = trial_score;
            }
            if (trial_score > best_score) {
                best_score = trial_score;
                evolved.made = solved_level(trial, solved);
            }
        }
        evolved.rounds = round;
        progress(round, evolved.made);
    }
    return evolved;
}

}  // namespace levels

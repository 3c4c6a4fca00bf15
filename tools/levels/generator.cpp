// Breadth-first search backwards from every solved position of a room: the man pulls boxes, and
// the depth at which a position is first met is the fewest pushes that solve it.
#include "generator.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "analysis.h"
#include "figures.h"
#include "position_table.h"
#include "replay.h"
#include "source.h"

namespace levels {
namespace {

// The most positions the solver stores when it looks for a solution with fewer box lines than
// the generator's own: a level of up to six boxes that it solves within this many is solved in
// well under a second, and one it does not keeps the generator's solution.
constexpr long kSecondSolutionStates = 100000;

// The room's fixed parts and the search over its positions, numbered in the order met, so that
// the positions of each depth follow one another.
struct Backward {
    Walls walls;  // 1 at walls, 0 elsewhere: the occupancy of an empty room
    std::vector<bool> target;
    std::vector<int> inside;  // the cells within the walls, in reading order
    Neighbours next = neighbours_of_cells();
    PositionTable table;
    std::vector<std::int32_t> parent;      // per position: the one a push from it leads to
    std::vector<std::uint16_t> lines;      // per position: the box lines of its way to solved
    std::vector<std::size_t> depth_start;  // the first position of each depth
    std::size_t layer_start = 0;           // the first position of the depth being stored
    CellFlags occupied;                    // the walls and the boxes of the position at hand
    Walk walk;
    AreaWalk pulled;  // the man's area after a pull
    SolveOutcome stopped = SolveOutcome::kSolved;
};

void place(Backward& search, const std::uint16_t* boxes) {
    search.occupied = search.walls;
    for (int i = 0; i < search.table.box_count; ++i) {
        search.occupied[boxes[i]] = 1;
    }
}

// Stores a position met for the first time with its parent and the box lines of the way
// through it; a position met again at the same depth takes the parent with fewer box lines.
// False when a limit stops the search.
bool store(Backward& search, const std::vector<std::uint16_t>& boxes, int area, int parent,
           int lines, const SolveLimits& limits) {
    PositionTable& table = search.table;
    const std::uint64_t hash = hash_of(table, boxes.data(), area);
    const std::size_t slot = find_slot(table, boxes.data(), area, hash);
    const int known = table.slots[slot];
    if (known != kNoPosition) {
        if (static_cast<std::size_t>(known) >= search.layer_start && lines < search.lines[known]) {
            search.parent[known] = parent;
            search.lines[known] = static_cast<std::uint16_t>(lines);
        }
        return true;
    }
    if (static_cast<long>(position_count(table)) >= limits.max_states) {
        search.stopped = SolveOutcome::kStateLimit;
        return false;
    }
    const std::size_t needed = table_bytes(table) + table_growth(table) + bytes_of(search.parent) +
                               growth_of(search.parent, 1) + bytes_of(search.lines) +
                               growth_of(search.lines, 1);
    if (needed > limit_bytes(limits)) {
        search.stopped = SolveOutcome::kMemoryLimit;
        return false;
    }
    add_position(table, slot, boxes.data(), area, hash);
    search.parent.push_back(parent);
    search.lines.push_back(static_cast<std::uint16_t>(lines));
    return true;
}

// Stores every solved position of one choice of targets: the boxes on them and the man in each
// area the boxes leave.
bool store_solved(Backward& search, const std::vector<std::uint16_t>& boxes,
                  const SolveLimits& limits) {
    place(search, boxes.data());
    std::vector<bool> seen(kCells, false);
    for (int cell : search.inside) {
        if (search.occupied[cell] == 0 && !seen[cell]) {
            const int area = walk_from(search.occupied, search.next, cell, search.walk, false);
            for (int reached : search.walk.queue) {
                seen[reached] = true;
            }
            if (!store(search, boxes, area, kNoPosition, 0, limits)) {
                return false;
            }
        }
    }
    return true;
}

// Stores the solved positions of every choice of box_count targets, taken in increasing order.
bool store_choices(Backward& search, const std::vector<int>& targets, std::size_t from,
                   std::vector<std::uint16_t>& chosen, const SolveLimits& limits) {
    if (static_cast<int>(chosen.size()) == search.table.box_count) {
        return store_solved(search, chosen, limits);
    }
    for (std::size_t i = from; i < targets.size(); ++i) {
        chosen.push_back(static_cast<std::uint16_t>(targets[i]));
        const bool going = store_choices(search, targets, i + 1, chosen, limits);
        chosen.pop_back();
        if (!going) {
            return false;
        }
    }
    return true;
}

// The push that leads from a position with a parent to its parent.
Push push_to_parent(const Backward& search, int position) {
    const int count = search.table.box_count;
    const std::uint16_t* before = boxes_of(search.table, position);
    const std::uint16_t* after = boxes_of(search.table, search.parent[position]);
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    std::set_difference(before, before + count, after, after + count, &from);
    std::set_difference(after, after + count, before, before + count, &to);
    return {from, to};
}

// The pushes from a position to a solved one, following each position's parent.
std::vector<Push> pushes_from(const Backward& search, int position) {
    std::vector<Push> pushes;
    for (int at = position; search.parent[at] != kNoPosition; at = search.parent[at]) {
        pushes.push_back(push_to_parent(search, at));
    }
    return pushes;
}

// The box lines of the way from the position a push leads to a position, through it.
int lines_through(const Backward& search, int position, const Push& push) {
    const bool carried_on = search.parent[position] != kNoPosition &&
                            continues_line(push, push_to_parent(search, position));
    return search.lines[position] + (carried_on ? 0 : 1);
}

// Stores every position one pull away from a position: the man beside a box steps back from it
// onto a free cell, and the box follows onto the cell he left.
bool pull_from(Backward& search, int position, const SolveLimits& limits) {
    // A copy: storing positions may move the table's boxes.
    const std::vector<std::uint16_t> boxes(boxes_of(search.table, position),
                                           boxes_of(search.table, position + 1));
    place(search, boxes.data());
    walk_from(search.occupied, search.next, search.table.areas[position], search.walk, false);
    std::vector<std::uint16_t> pulled;
    for (int index = 0; index < search.table.box_count; ++index) {
        const int box = boxes[index];
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            const int man = search.next[box][d];
            if (man == kOffBoard || search.walk.distance[man] == kUnreached) {
                continue;
            }
            const int back = search.next[man][d];
            if (back == kOffBoard || search.occupied[back] != 0) {
                continue;
            }
            pulled = boxes;
            pulled[index] = static_cast<std::uint16_t>(man);
            std::sort(pulled.begin(), pulled.end());
            search.occupied[box] = 0;
            search.occupied[man] = 1;
            const int area = area_from(search.occupied, search.next, back, search.pulled);
            search.occupied[man] = 0;
            search.occupied[box] = 1;
            const int lines = lines_through(search, position, {man, box});
            if (!store(search, pulled, area, position, lines, limits)) {
                return false;
            }
        }
    }
    return true;
}

// Meets every position the room's solved positions can be pulled back to, depth by depth.
bool search_all(Backward& search, const std::vector<int>& targets, const SolveLimits& limits) {
    std::vector<std::uint16_t> chosen;
    if (!store_choices(search, targets, 0, chosen, limits)) {
        return false;
    }
    Deadline deadline = deadline_of(limits);
    std::size_t depth_end = 0;
    for (std::size_t position = 0; position < position_count(search.table); ++position) {
        if (position == depth_end) {
            search.depth_start.push_back(position);
            depth_end = position_count(search.table);
            search.layer_start = depth_end;
        }
        if (passed(deadline)) {
            search.stopped = SolveOutcome::kTimeLimit;
            return false;
        }
        if (!pull_from(search, static_cast<int>(position), limits)) {
            return false;
        }
    }
    search.depth_start.push_back(position_count(search.table));
    return true;
}

// The cells of a position's man's area that are not targets: where he may start.
std::vector<int> man_starts(Backward& search, int position) {
    place(search, boxes_of(search.table, position));
    walk_from(search.occupied, search.next, search.table.areas[position], search.walk, false);
    std::vector<int> starts;
    std::copy_if(begin(search.walk.queue), end(search.walk.queue), std::back_inserter(starts),
                 [&](int cell) { return !search.target[cell]; });
    return starts;
}

bool fits_the_game(Backward& search, int position) {
    const std::uint16_t* boxes = boxes_of(search.table, position);
    const bool boxes_off = std::none_of(boxes, boxes + search.table.box_count,
                                        [&](std::uint16_t box) { return search.target[box]; });
    return boxes_off && !man_starts(search, position).empty();
}

// The box lines and box changes of a start's solution, compared in that order.
struct Score {
    int lines = -1;
    int changes = -1;
};

bool operator<(const Score& a, const Score& b) {
    return a.lines != b.lines ? a.lines < b.lines : a.changes < b.changes;
}

// The starts of the deepest depth that holds any start the game's file can hold, those whose
// solution takes the most box lines and of those the most box changes.
std::vector<int> best_starts(Backward& search, Score& score) {
    for (std::size_t depth = search.depth_start.size() - 1; depth-- > 0;) {
        std::vector<int> best;
        score = Score{};
        for (std::size_t p = search.depth_start[depth]; p < search.depth_start[depth + 1]; ++p) {
            const int position = static_cast<int>(p);
            if (!fits_the_game(search, position)) {
                continue;
            }
            const Score own{search.lines[position], box_changes(pushes_from(search, position))};
            if (score < own) {
                best.clear();
                score = own;
            }
            if (!(own < score)) {
                best.push_back(position);
            }
        }
        if (!best.empty()) {
            return best;
        }
    }
    return {};
}

// The moves of the solution from a start, the man walking to each push by a shortest way.
std::string solution_moves(Backward& search, int position, int man) {
    place(search, boxes_of(search.table, position));
    std::string moves;
    for (const Push& push : pushes_from(search, position)) {
        std::size_t d = 0;
        while (search.next[push.from][d] != push.to) {
            ++d;
        }
        moves += walk_letters(search.occupied, search.next, man,
                              behind_of(push.from, kDirections[d]), search.walk);
        moves += kDirections[d].push;
        search.occupied[push.from] = 0;
        search.occupied[push.to] = 1;
        man = push.from;
    }
    return moves;
}

// Keeps a push-optimal solution of the generated level when it takes fewer box lines than the
// one kept so far, or as many in fewer moves.
void keep_fewer_lines(Generated& generated, const std::string& moves) {
    const std::vector<Push> pushes = replay(generated.level, moves).box_pushes;
    const int lines = box_lines(pushes);
    const bool fewer = generated.moves.empty() || lines < generated.box_lines ||
                       (lines == generated.box_lines && moves.size() < generated.moves.size());
    if (fewer) {
        generated.moves = moves;
        generated.box_lines = lines;
        generated.box_changes = box_changes(pushes);
    }
}

}  // namespace

std::vector<int> cells_inside(const Board& room, const Neighbours& next) {
    const Walls walls = walls_of(room);
    std::vector<bool> outside(kCells, false);
    Walk walk;
    for (int cell = 0; cell < kCells; ++cell) {
        const int row = row_of(cell);
        const int col = col_of(cell);
        const bool edge = row == 0 || row == BOARD_ROWS - 1 || col == 0 || col == BOARD_COLS - 1;
        if (edge && !walls[cell] && !outside[cell]) {
            walk_from(walls, next, cell, walk, false);
            for (int reached : walk.queue) {
                outside[reached] = true;
            }
        }
    }
    std::vector<int> inside;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!walls[cell] && !outside[cell]) {
            inside.push_back(cell);
        }
    }
    return inside;
}

bool room_fault(const Board& room, int boxes, Fault& fault) {
    const std::vector<int> targets = cells_with(room, COD_CENTRU);
    const auto found = [&](FaultKind kind, long a, long b) {
        fault.kind = kind;
        fault.a = a;
        fault.b = b;
        return true;
    };
    if (!cells_with(room, COD_CUTIE).empty() || !cells_with(room, COD_OM).empty()) {
        return found(FaultKind::kRoomHoldsBoxes, 0, 0);
    }
    if (targets.empty()) {
        return found(FaultKind::kRoomWithoutTargets, 0, 0);
    }
    if (boxes > static_cast<int>(targets.size())) {
        return found(FaultKind::kRoomTooFewTargets, static_cast<long>(targets.size()), boxes);
    }
    const std::vector<int> inside = cells_inside(room, neighbours_of_cells());
    for (int target : targets) {
        if (!std::binary_search(inside.begin(), inside.end(), target)) {
            return found(FaultKind::kTargetOutside, row_of(target), col_of(target));
        }
    }
    return false;
}

Generated generate(const Board& room, const GenerateRequest& request) {
    const std::vector<int> targets = cells_with(room, COD_CENTRU);
    Backward search;
    search.table = make_table(request.boxes > 0 ? request.boxes : static_cast<int>(targets.size()),
                              kFirstPositions);
    search.inside = cells_inside(room, search.next);
    search.walls = walls_of(room);
    search.target.assign(kCells, false);
    for (int cell = 0; cell < kCells; ++cell) {
        search.target[cell] = code_at(room, cell) == COD_CENTRU;
    }
    Generated generated;
    const bool finished = search_all(search, targets, request.limits);
    generated.states = static_cast<long>(position_count(search.table));
    if (!finished) {
        generated.outcome = search.stopped;
        return generated;
    }
    Score score;
    const std::vector<int> best = best_starts(search, score);
    if (best.empty()) {
        generated.outcome = SolveOutcome::kNoSolution;
        return generated;
    }
    std::mt19937_64 pick(request.seed);
    const int position = best[pick() % best.size()];
    const std::vector<int> men = man_starts(search, position);
    const int man = men[pick() % men.size()];
    generated.outcome = SolveOutcome::kSolved;
    generated.level = room;
    const std::uint16_t* boxes = boxes_of(search.table, position);
    for (int i = 0; i < search.table.box_count; ++i) {
        generated.level.code[row_of(boxes[i])][col_of(boxes[i])] = COD_CUTIE;
    }
    generated.level.code[row_of(man)][col_of(man)] = COD_OM;
    generated.pushes = static_cast<int>(pushes_from(search, position).size());
    keep_fewer_lines(generated, solution_moves(search, position, man));
    SolveLimits second = request.limits;
    second.max_states = std::min(second.max_states, kSecondSolutionStates);
    const SolveResult solved = solve(generated.level, second);
    if (solved.outcome == SolveOutcome::kSolved) {
        keep_fewer_lines(generated, solved.moves);
    }
    return generated;
}

}  // namespace levels

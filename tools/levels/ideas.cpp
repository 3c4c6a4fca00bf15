// Counts a level's dead floor and a solution's repeated pushes, proves the fewest box changes and
// makes the difficulty figure of them.
#include "ideas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "analysis.h"
#include "replay.h"

namespace levels {
namespace {

// The cells a box standing on `box` can reach by pushes with only the walls in the way, the man
// always free to walk behind it, marked in reach.
void mark_push_reach(const Walls& walls, int box, CellFlags& reach, CellList& queue) {
    queue.count = 0;
    reach[box] = 1;
    add_cell(queue, box);
    for (int head = 0; head < queue.count; ++head) {
        const int cell = queue.cells[head];
        for (const Direction& direction : kDirections) {
            const int ahead = neighbour(cell, direction);
            if (is_open(walls, behind_of(cell, direction)) && is_open(walls, ahead) &&
                reach[ahead] == 0) {
                reach[ahead] = 1;
                add_cell(queue, ahead);
            }
        }
    }
}

// A push as a run sees it: the letter of its way and the walls round the cell it leaves and the
// cell it reaches, a bit for each of the eight neighbours and the cell, read in an order that
// the mirror image turns left for right.
struct RunStep {
    char way;
    int walls_from;
    int walls_to;
};

bool operator<(const RunStep& a, const RunStep& b) {
    return std::tie(a.way, a.walls_from, a.walls_to) < std::tie(b.way, b.walls_from, b.walls_to);
}

// The walls in the 3x3 square round a cell, its columns read right to left in the mirror image.
int walls_round(const Walls& walls, int cell, bool mirrored) {
    int bits = 0;
    for (int drow = -1; drow <= 1; ++drow) {
        for (int dcol = -1; dcol <= 1; ++dcol) {
            const int row = row_of(cell) + drow;
            const int col = col_of(cell) + (mirrored ? -dcol : dcol);
            const bool wall = !pe_tabla(row, col) || walls[cell_index(row, col)] != 0;
            bits = bits * 2 + (wall ? 1 : 0);
        }
    }
    return bits;
}

char way_of(const Push& push, bool mirrored) {
    const int step = push.to - push.from;
    if (step == 1 || step == -1) {
        return (step == 1) != mirrored ? 'R' : 'L';
    }
    return step > 0 ? 'D' : 'U';
}

using Run = std::array<RunStep, kShortestRepeat>;

// The run of the pushes numbered in `which`, as they were or mirrored.
Run run_at(const Walls& walls, const std::vector<Push>& pushes, const std::size_t* which,
           bool mirrored) {
    Run run{};
    for (int k = 0; k < kShortestRepeat; ++k) {
        const Push& push = pushes[which[k]];
        run[static_cast<std::size_t>(k)] = {way_of(push, mirrored),
                                            walls_round(walls, push.from, mirrored),
                                            walls_round(walls, push.to, mirrored)};
    }
    return run;
}

// For each push, the box it moves, numbered by the boxes' cells at the start.
std::vector<int> box_of_each_push(const Census& census, const std::vector<Push>& pushes) {
    CellInts box_at = cells_holding(kOffBoard);
    for (int i = 0; i < census.boxes.count; ++i) {
        box_at[census.boxes.cells[i]] = i;
    }
    std::vector<int> boxes;
    for (const Push& push : pushes) {
        boxes.push_back(box_at[push.from]);
        box_at[push.to] = box_at[push.from];
        box_at[push.from] = kOffBoard;
    }
    return boxes;
}

// The ways to place the boxes on the cells, each box on a cell of its own.
double placements(int cells, int boxes) {
    return std::exp(std::lgamma(cells + 1.0) - std::lgamma(boxes + 1.0) -
                    std::lgamma(cells - boxes + 1.0));
}

// The difficulty figure's unit: a thousandth.
constexpr double kDifficultyScale = 1000.0;

// The figure of a share, in hundredths.
int percent(int part, int whole) {
    return whole > 0 ? (part * 100 + whole / 2) / whole : 0;
}

}  // namespace

DeadFloor dead_floor(const Board& level) {
    const Census census = census_of(level);
    DeadFloor floor;
    if (census.men.count == 0) {
        return floor;
    }
    AreaWalk area;
    area.grid = census.walls;
    area_from(census.walls, neighbours_of_cells(), last_cell(census.men), area);
    CellFlags reach{};
    CellList queue;
    for (int box : census.boxes) {
        mark_push_reach(census.walls, box, reach, queue);
    }
    floor.reachable = area.queue.count;
    floor.dead = static_cast<int>(std::count_if(begin(area.queue), end(area.queue),
                                                [&](int cell) { return reach[cell] == 0; }));
    return floor;
}

int repeated_pushes(const Board& level, const std::vector<Push>& pushes) {
    const Census census = census_of(level);
    const std::vector<int> box = box_of_each_push(census, pushes);
    // Each box's pushes so far, in order, whatever other boxes were pushed between them.
    std::vector<std::vector<std::size_t>> routes(static_cast<std::size_t>(census.boxes.count));
    // Each run met so far, as it was, by the boxes that made it.
    std::map<Run, std::vector<int>> made;
    const auto by_another = [&](const Run& run, int mover) {
        const auto found = made.find(run);
        return found != made.end() && std::any_of(found->second.begin(), found->second.end(),
                                                  [&](int maker) { return maker != mover; });
    };
    std::vector<bool> repeated(pushes.size(), false);
    for (std::size_t i = 0; i < pushes.size(); ++i) {
        std::vector<std::size_t>& route = routes[static_cast<std::size_t>(box[i])];
        route.push_back(i);
        if (route.size() < static_cast<std::size_t>(kShortestRepeat)) {
            continue;
        }
        const std::size_t* last = &route[route.size() - kShortestRepeat];
        const Run run = run_at(census.walls, pushes, last, false);
        if (by_another(run, box[i]) ||
            by_another(run_at(census.walls, pushes, last, true), box[i])) {
            for (int k = 0; k < kShortestRepeat; ++k) {
                repeated[last[k]] = true;
            }
        }
        made[run].push_back(box[i]);
    }
    return static_cast<int>(std::count(repeated.begin(), repeated.end(), true));
}

Ideas ideas_of(const Board& level, const std::string& moves, const SolveLimits& limits) {
    Ideas ideas;
    ideas.moves = moves;
    const ReplayResult given = replay(level, moves);
    const int kept = box_changes(given.box_pushes);
    const SolveResult fewest = solve_fewest_changes(census_of(level), given.pushes, limits, true);
    ideas.fewest.proven = fewest.outcome == SolveOutcome::kSolved;
    ideas.fewest.states = fewest.states;
    if (ideas.fewest.proven && fewest.changes < kept) {
        ideas.moves = fewest.moves;
    }
    const ReplayResult replayed = replay(level, ideas.moves);
    ideas.pushes = replayed.pushes;
    ideas.box_lines = box_lines(replayed.box_pushes);
    ideas.box_changes = box_changes(replayed.box_pushes);
    ideas.fewest.kept = ideas.box_changes;
    ideas.fewest.changes = ideas.fewest.proven ? std::min(fewest.changes, kept) : fewest.changes;
    ideas.boxes = census_of(level).boxes.count;
    ideas.dead = dead_floor(level);
    ideas.repeated = repeated_pushes(level, replayed.box_pushes);
    ideas.difficulty = difficulty_of(ideas);
    return ideas;
}

int difficulty_of(const Ideas& ideas) {
    const DeadFloor& floor = ideas.dead;
    if (ideas.boxes == 0 || ideas.pushes == 0 || floor.reachable < ideas.boxes) {
        return 0;
    }
    const double breadth =
        static_cast<double>(ideas.fewest.states) / placements(floor.reachable, ideas.boxes);
    const double fresh = 1.0 - static_cast<double>(ideas.repeated) / ideas.pushes;
    const double live = 1.0 - static_cast<double>(floor.dead) / floor.reachable;
    return static_cast<int>(std::lround(kDifficultyScale * std::log2(1.0 + ideas.fewest.changes) *
                                        breadth * fresh * live));
}

std::string ideas_line(const Ideas& ideas) {
    const FewestChanges& fewest = ideas.fewest;
    const std::string changes =
        fewest.proven
            ? std::to_string(fewest.changes) + " (proven in " + std::to_string(fewest.states) +
                  " positions)"
            : std::to_string(fewest.changes) + " to " + std::to_string(fewest.kept) +
                  " (the search gave up after " + std::to_string(fewest.states) + " positions)";
    return "dead floor: " + std::to_string(ideas.dead.dead) + " of " +
           std::to_string(ideas.dead.reachable) + " cells (" +
           std::to_string(percent(ideas.dead.dead, ideas.dead.reachable)) +
           " %) repeated work: " + std::to_string(ideas.repeated) + " of " +
           std::to_string(ideas.pushes) + " pushes (" +
           std::to_string(percent(ideas.repeated, ideas.pushes)) +
           " %) fewest box changes: " + changes +
           " difficulty: " + std::to_string(ideas.difficulty);
}

std::string solution_lines(const Board& level, const std::string& moves,
                           const SolveLimits& limits) {
    const Ideas ideas = ideas_of(level, moves, limits);
    return ideas.moves + "\n" + figures_line(level, ideas.moves) + "\n" + ideas_line(ideas) + "\n";
}

}  // namespace levels

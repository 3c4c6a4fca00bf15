// A* search over pushes: positions are the boxes and the man's reachable area, the heuristic is
// the cheapest matching of boxes to targets by push distance, and dead cells, 2x2 blocks of
// boxes and walls and boxes frozen off their targets are pruned.
#include "solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis.h"
#include "figures.h"
#include "position_table.h"

namespace levels {
namespace {

constexpr int kInfinite = 1 << 20;                         // the cost of an impossible matching
constexpr int kNoBound = std::numeric_limits<int>::max();  // above every reduced cost
constexpr int kNoParent = -1;                              // the parent of the starting position
constexpr int kClockInterval = 1024;                       // steps between looks at the clock
// A cell of the occupancy grid holding a wall: the census's wall flags are its walls' marks.
constexpr std::uint8_t kWallMark = 1;
constexpr std::uint8_t kBoxMark = 2;  // a cell of the occupancy grid holding a box
constexpr std::size_t kBytesPerMegabyte = std::size_t{1} << 20;

// The level's fixed parts: its census (walls, targets, live cells), the targets as flags and the
// push distances to each target.
struct Puzzle {
    const Census* census = nullptr;
    CellFlags is_target{};
    const Neighbours* next = &neighbours_of_cells();  // [cell][direction]: the neighbour
    std::vector<int> distance;                        // [target * kCells + cell]
};

// A position reached by the search (numbered as in the position table) and the push that
// reached it, with the pushes, box lines (box changes, in a search for those) and moves of the
// way there.
struct Node {
    std::int32_t parent;
    std::uint32_t moves;
    std::uint16_t man;  // the man's cell: where the pushed box stood, or his start
    std::uint16_t pushes;
    std::uint16_t lines;
    std::uint16_t heuristic;  // the matching cost of its boxes
    std::uint8_t direction;   // the push, as an index into kDirections
    bool closed;
};

// An entry of the open list; stale once its node is closed or reached more cheaply.
struct Entry {
    std::uint32_t estimate;
    std::uint32_t pushes;
    std::uint32_t lines;
    std::uint32_t moves;
    std::int32_t node;
};

// Lowest estimate first; among equals the deeper one, then the one with fewer box lines, then
// the one with fewer moves. A search for the fewest box changes takes the fewer changes before the
// deeper one, so that a position is closed only once no way with fewer changes can reach it.
struct LaterEntry {
    bool by_changes = false;
    bool operator()(const Entry& a, const Entry& b) const {
        if (a.estimate != b.estimate) {
            return a.estimate > b.estimate;
        }
        if (by_changes && a.lines != b.lines) {
            return a.lines > b.lines;
        }
        if (a.pushes != b.pushes) {
            return a.pushes < b.pushes;
        }
        if (a.lines != b.lines) {
            return a.lines > b.lines;
        }
        return a.moves > b.moves;
    }
};

// True when a way to a position beats another: fewer pushes, then fewer box lines, then fewer
// moves.
bool better_way(const Node& way, const Node& known) {
    if (way.pushes != known.pushes) {
        return way.pushes < known.pushes;
    }
    if (way.lines != known.lines) {
        return way.lines < known.lines;
    }
    return way.moves < known.moves;
}

// A candidate position: the sorted boxes and the man's area (its lowest cell), with the way
// there.
struct Candidate {
    std::vector<std::uint16_t> boxes;
    int area;
    std::uint64_t hash;
    Node node;
};

// A row of the Hungarian method: a value for the empty column 0 and for every box or target, of
// which there are at most as many as cells.
template <typename T>
using MatchingRow = std::array<T, kCells + 1>;

// The working rows of the Hungarian method, of which each call uses the first boxes + 1 or
// targets + 1: the potentials of boxes (u) and targets (v), each target's box and the path to
// it, the least reduced cost found per target and the targets already in the tree.
struct Matching {
    MatchingRow<int> u, v, owner, way, least;
    MatchingRow<std::uint8_t> used;
};

// The whole search: the stored positions, a node for each and the open list (a heap ordered by
// LaterEntry, its top at the front).
struct Search {
    Puzzle puzzle;
    PositionTable table;
    std::vector<Node> nodes;
    std::vector<Entry> open;
    CellFlags occupied;   // the walls and the boxes of the position at hand
    Walk walk;            // the man's walk in the position at hand
    int area = 0;         // the lowest cell of that walk, the name of his area
    AreaWalk area_walk;   // the man's area after a candidate push
    Candidate candidate;  // the push being offered, its room kept between them
    Matching matching;
    // A search for the fewest box changes among the solutions of `optimum` pushes: a position
    // is also the last box pushed, and none beyond the optimum is kept.
    bool by_changes = false;
    int optimum = 0;
    int expanding = 0;  // the box lines (or changes) of the way to the position being expanded
    SolveOutcome stopped = SolveOutcome::kNoSolution;  // the limit that stopped the search
    std::size_t peak_bytes = 0;                        // the most the four tables have held
};

Puzzle make_puzzle(const Census& census) {
    Puzzle puzzle;
    puzzle.census = &census;
    puzzle.distance.assign(static_cast<std::size_t>(census.targets.count) * kCells, kUnreached);
    CellList queue;
    for (int i = 0; i < census.targets.count; ++i) {
        const int target = census.targets.cells[i];
        puzzle.is_target[target] = 1;
        push_distances(census.walls, target, &puzzle.distance[static_cast<std::size_t>(i) * kCells],
                       queue);
    }
    return puzzle;
}

// The matching cost of a box for a target: its push distance, or kInfinite when it has none.
int box_cost(const Puzzle& puzzle, const std::vector<std::uint16_t>& boxes, int row, int col) {
    const int distance =
        puzzle.distance[static_cast<std::size_t>(col - 1) * kCells + boxes[row - 1]];
    return distance == kUnreached ? kInfinite : distance;
}

// Adds box number row (from 1) to the matching along the cheapest augmenting path.
void add_to_matching(const Puzzle& puzzle, const std::vector<std::uint16_t>& boxes, int row,
                     Matching& m) {
    const int cols = puzzle.census->targets.count;
    m.owner[0] = row;
    int col0 = 0;
    std::fill_n(m.least.begin(), cols + 1, kNoBound);
    std::fill_n(m.used.begin(), cols + 1, 0);
    do {
        m.used[col0] = true;
        const int row0 = m.owner[col0];
        int delta = kNoBound;
        int col1 = 0;
        for (int col = 1; col <= cols; ++col) {
            if (m.used[col]) {
                continue;
            }
            const int cost = box_cost(puzzle, boxes, row0, col) - m.u[row0] - m.v[col];
            if (cost < m.least[col]) {
                m.least[col] = cost;
                m.way[col] = col0;
            }
            if (m.least[col] < delta) {
                delta = m.least[col];
                col1 = col;
            }
        }
        for (int col = 0; col <= cols; ++col) {
            if (m.used[col]) {
                m.u[m.owner[col]] += delta;
                m.v[col] -= delta;
            } else {
                m.least[col] -= delta;
            }
        }
        col0 = col1;
    } while (m.owner[col0] != 0);
    do {
        const int col1 = m.way[col0];
        m.owner[col0] = m.owner[col1];
        col0 = col1;
    } while (col0 != 0);
}

// The cheapest assignment of boxes to distinct targets (Hungarian method, boxes <= targets);
// kInfinite or more when the boxes cannot all reach targets of their own.
int matching_cost(const Puzzle& puzzle, const std::vector<std::uint16_t>& boxes, Matching& m) {
    const int rows = static_cast<int>(boxes.size());
    const int cols = puzzle.census->targets.count;
    std::fill_n(m.u.begin(), rows + 1, 0);
    std::fill_n(m.v.begin(), cols + 1, 0);
    std::fill_n(m.owner.begin(), cols + 1, 0);
    std::fill_n(m.way.begin(), cols + 1, 0);
    for (int row = 1; row <= rows; ++row) {
        add_to_matching(puzzle, boxes, row, m);
    }
    return -m.v[0];
}

bool blocked(const Search& search, int cell) {
    return cell == kOffBoard || search.occupied[cell] != 0;
}

// True when the box just pushed to cell closes a 2x2 square of walls and boxes holding a box
// off its target: none of those boxes can ever move again.
bool frozen_square(const Search& search, int cell) {
    const int row = row_of(cell);
    const int col = col_of(cell);
    for (int top = row - 1; top <= row; ++top) {
        for (int left = col - 1; left <= col; ++left) {
            bool closed = true;
            bool stranded = false;
            for (int r = top; r <= top + 1 && closed; ++r) {
                for (int c = left; c <= left + 1 && closed; ++c) {
                    const int square = pe_tabla(r, c) ? cell_index(r, c) : kOffBoard;
                    closed = blocked(search, square);
                    stranded = stranded || (closed && square != kOffBoard &&
                                            search.occupied[square] == kBoxMark &&
                                            !search.puzzle.is_target[square]);
                }
            }
            if (closed && stranded) {
                return true;
            }
        }
    }
    return false;
}

bool frozen_box(Search& search, int cell, int& stranded);

// True when a box cannot move along the axis of a pair of opposite directions: a wall, or a box
// that is being checked, stands on one side; both sides are dead cells; or a box on one side is
// frozen itself.
bool axis_blocked(Search& search, int cell, int first, int second, int& stranded) {
    const Neighbours& next = *search.puzzle.next;
    const int sides[2] = {next[cell][first], next[cell][second]};
    for (int side : sides) {
        if (side == kOffBoard || search.occupied[side] == kWallMark) {
            return true;
        }
    }
    const CellFlags& live = search.puzzle.census->live;
    if (!live[sides[0]] && !live[sides[1]]) {
        return true;
    }
    for (int side : sides) {
        if (search.occupied[side] == kBoxMark && frozen_box(search, side, stranded)) {
            return true;
        }
    }
    return false;
}

// True when the box at cell can never move again along either axis, given that the boxes being
// checked stay where they stand; counts the frozen boxes off their targets into stranded.
bool frozen_box(Search& search, int cell, int& stranded) {
    search.occupied[cell] = kWallMark;
    int found = 0;
    const bool frozen =
        axis_blocked(search, cell, 0, 1, found) && axis_blocked(search, cell, 2, 3, found);
    search.occupied[cell] = kBoxMark;
    if (frozen) {
        stranded += found + (search.puzzle.is_target[cell] ? 0 : 1);
    }
    return frozen;
}

// True when the box just pushed to cell is frozen together with a box off its target.
bool freeze_deadlock(Search& search, int cell) {
    int stranded = 0;
    return frozen_box(search, cell, stranded) && stranded > 0;
}

// Walks from a cell over free cells; returns the lowest cell reached.
int flood(Search& search, int start, Walk& walk) {
    return walk_from(search.occupied, *search.puzzle.next, start, walk, false);
}

void open_node(Search& search, int node) {
    const Node& stored = search.nodes[node];
    search.open.push_back({static_cast<std::uint32_t>(stored.pushes + stored.heuristic),
                           stored.pushes, stored.lines, stored.moves, node});
    std::push_heap(search.open.begin(), search.open.end(), LaterEntry{search.by_changes});
}

Entry take_open(Search& search) {
    std::pop_heap(search.open.begin(), search.open.end(), LaterEntry{search.by_changes});
    const Entry entry = search.open.back();
    search.open.pop_back();
    return entry;
}

std::size_t held_bytes(const Search& search) {
    return table_bytes(search.table) + bytes_of(search.nodes) + bytes_of(search.open);
}

// Whether one more open entry, and with a new position its node and its place in the position
// table, keep the tables within the limit while they grow.
bool room_for(const Search& search, bool new_position, const SolveLimits& limits) {
    std::size_t needed = held_bytes(search) + growth_of(search.open, 1);
    if (new_position) {
        needed += growth_of(search.nodes, 1) + table_growth(search.table);
    }
    return needed <= limit_bytes(limits);
}

// Stops the search at a limit; always false, for the callers to return.
bool stop_at(Search& search, SolveOutcome limit) {
    search.stopped = limit;
    return false;
}

// Stores a new position or improves the way to a known one; the matching cost is worked out
// only for a new position, which is dropped when its boxes can never all reach targets.
// False when the state or memory limit is hit.
bool offer(Search& search, Candidate& candidate, const SolveLimits& limits) {
    PositionTable& table = search.table;
    const std::size_t slot =
        find_slot(table, candidate.boxes.data(), candidate.area, candidate.hash);
    if (table.slots[slot] != kNoPosition) {
        Node& known = search.nodes[table.slots[slot]];
        if (!known.closed && better_way(candidate.node, known)) {
            if (!room_for(search, false, limits)) {
                return stop_at(search, SolveOutcome::kMemoryLimit);
            }
            candidate.node.heuristic = known.heuristic;
            known = candidate.node;
            open_node(search, table.slots[slot]);
        }
        return true;
    }
    const int heuristic = matching_cost(search.puzzle, candidate.boxes, search.matching);
    if (heuristic >= kInfinite ||
        (search.by_changes && candidate.node.pushes + heuristic > search.optimum)) {
        return true;
    }
    if (static_cast<long>(search.nodes.size()) >= limits.max_states) {
        return stop_at(search, SolveOutcome::kStateLimit);
    }
    if (!room_for(search, true, limits)) {
        return stop_at(search, SolveOutcome::kMemoryLimit);
    }
    candidate.node.heuristic = static_cast<std::uint16_t>(heuristic);
    search.nodes.push_back(candidate.node);
    open_node(search,
              add_position(table, slot, candidate.boxes.data(), candidate.area, candidate.hash));
    search.peak_bytes = std::max(search.peak_bytes, held_bytes(search));
    return true;
}

bool solved(const Search& search, int node) {
    const std::uint16_t* boxes = boxes_of(search.table, node);
    return std::all_of(boxes, boxes + search.table.box_count,
                       [&](std::uint16_t box) { return search.puzzle.is_target[box]; });
}

void place_boxes(Search& search, const std::uint16_t* boxes) {
    search.occupied = search.puzzle.census->walls;
    for (int i = 0; i < search.table.box_count; ++i) {
        search.occupied[boxes[i]] = kBoxMark;
    }
}

// True for a cell on the board that neither a wall nor a box fills.
bool free_at(const Search& search, int row, int col) {
    return pe_tabla(row, col) && search.occupied[cell_index(row, col)] == 0;
}

// True when the free cells beside a cell just filled are still joined to one another around it,
// each pair of sides through the free corner between them: a way that went through the cell goes
// round it instead, so that filling it splits no area.
bool joined_around(const Search& search, int cell) {
    // The cell's eight neighbours in turn round it, the sides at the even places.
    constexpr std::array<std::array<int, 2>, 8> kRing{
        {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};
    std::array<bool, kRing.size()> free{};
    for (std::size_t k = 0; k < kRing.size(); ++k) {
        free[k] = free_at(search, row_of(cell) + kRing[k][0], col_of(cell) + kRing[k][1]);
    }
    int sides = 0;
    int joins = 0;
    for (std::size_t k = 0; k < kRing.size(); k += 2) {
        sides += free[k] ? 1 : 0;
        joins += free[k] && free[k + 1] && free[(k + 2) % kRing.size()] ? 1 : 0;
    }
    return sides - joins <= 1;
}

// The man's area after a push of the box at `box` onto `ahead`, with him where the box stood:
// the area he had, with that cell, when the push neither cuts his area nor opens it onto cells he
// could not reach; walked again otherwise.
int area_after_push(Search& search, int box, int ahead) {
    const auto reached = [&](int cell) { return search.walk.distance[cell] != kUnreached; };
    // A box pushed onto his area may cut it in two, or cover its lowest cell, its name.
    bool kept = !reached(ahead) || (ahead != search.area && joined_around(search, ahead));
    // The cell he steps onto may lead to cells beside it that he could not reach before.
    for (int side : (*search.puzzle.next)[box]) {
        kept = kept && (blocked(search, side) || reached(side));
    }
    return kept ? std::min(search.area, box)
                : area_from(search.occupied, *search.puzzle.next, box, search.area_walk);
}

// True when pushing the box at `box` one step carries on the line of the push that reached a
// node: the same box, pushed the same way; in a search for box changes, the same box, and the
// first push of all changes no box.
bool carries_on(const Search& search, const Node& node, int box, const Direction& step) {
    if (node.parent == kNoParent) {
        return search.by_changes;
    }
    const Push before{node.man, neighbour(node.man, kDirections[node.direction])};
    return search.by_changes ? before.to == box
                             : continues_line(before, {box, neighbour(box, step)});
}

// The most boxes whose last pushed one a position of the search for box changes can name: its
// place among the sorted boxes, from 1, times the cells, with the area, fits the table's 16 bits.
constexpr int kMostNamedBoxes = 0xFFFF / kCells - 1;

// The name of a position's area in the table: in a search for box changes the last box pushed,
// by its place among the sorted boxes (0 for none), goes with the man's area.
int area_key(const Search& search, int area, const std::vector<std::uint16_t>& boxes, int last) {
    if (!search.by_changes || last == kOffBoard) {
        return area;
    }
    const auto place = std::lower_bound(boxes.begin(), boxes.end(), last) - boxes.begin();
    return area + kCells * static_cast<int>(place + 1);
}

// The position after pushing box number index one cell in a direction, if the push is possible
// and leaves no dead box; the man walks there from where he stands.
bool push_candidate(Search& search, int parent, int index, int direction, Candidate& out) {
    const Direction& step = kDirections[direction];
    const std::uint16_t* boxes = boxes_of(search.table, parent);
    const int box = boxes[index];
    const int behind = behind_of(box, step);
    const int ahead = neighbour(box, step);
    if (behind == kOffBoard || search.walk.distance[behind] == kUnreached ||
        blocked(search, ahead) || !search.puzzle.census->live[ahead]) {
        return false;
    }
    search.occupied[box] = 0;
    search.occupied[ahead] = kBoxMark;
    const bool possible = !frozen_square(search, ahead) && !freeze_deadlock(search, ahead);
    if (possible) {
        out.boxes.assign(boxes, boxes + search.table.box_count);
        out.boxes[index] = static_cast<std::uint16_t>(ahead);
        std::sort(out.boxes.begin(), out.boxes.end());
        const Node& from = search.nodes[parent];
        out.area = area_key(search, area_after_push(search, box, ahead), out.boxes, ahead);
        out.hash = hash_of(search.table, out.boxes.data(), out.area);
        out.node = {
            parent,
            static_cast<std::uint32_t>(from.moves + search.walk.distance[behind] + 1),
            static_cast<std::uint16_t>(box),
            static_cast<std::uint16_t>(from.pushes + 1),
            static_cast<std::uint16_t>(from.lines + (carries_on(search, from, box, step) ? 0 : 1)),
            0,
            static_cast<std::uint8_t>(direction),
            false};
    }
    search.occupied[ahead] = 0;
    search.occupied[box] = kBoxMark;
    return possible;
}

// Offers every push from a position; false when a limit is hit.
bool expand(Search& search, int node, const SolveLimits& limits) {
    place_boxes(search, boxes_of(search.table, node));
    search.area = flood(search, search.nodes[node].man, search.walk);
    Candidate& candidate = search.candidate;
    for (int index = 0; index < search.table.box_count; ++index) {
        for (int direction = 0; direction < static_cast<int>(kDirections.size()); ++direction) {
            if (push_candidate(search, node, index, direction, candidate) &&
                !offer(search, candidate, limits)) {
                return false;
            }
        }
    }
    return true;
}

// Replays the chain of pushes from the start to a solved node, writing the walks between them.
std::string solution_moves(Search& search, int goal) {
    std::vector<int> chain;
    for (int node = goal; search.nodes[node].parent != kNoParent;
         node = search.nodes[node].parent) {
        chain.push_back(node);
    }
    std::reverse(chain.begin(), chain.end());
    place_boxes(search, boxes_of(search.table, 0));
    int man = search.nodes[0].man;
    std::string moves;
    for (int node : chain) {
        const Node& push = search.nodes[node];
        const Direction& step = kDirections[push.direction];
        moves += walk_letters(search.occupied, *search.puzzle.next, man, behind_of(push.man, step),
                              search.walk);
        moves += step.push;
        search.occupied[push.man] = 0;
        search.occupied[neighbour(push.man, step)] = kBoxMark;
        man = push.man;
    }
    return moves;
}

// Stores the starting position; false when it can never be solved: more boxes than targets, or
// boxes that can never all reach targets.
bool start(Search& search, const Census& census, const SolveLimits& limits) {
    const CellList& boxes = census.boxes;
    // The game places the man at the last man cell it reads, as check and the replay do.
    const int man = last_cell(census.men);
    // Room for the positions the limit lets the search store, or for the table's first room.
    const auto room = static_cast<std::size_t>(
        std::clamp<long>(limits.max_states, 1, static_cast<long>(kFirstPositions)));
    search.table = make_table(boxes.count, room);
    search.nodes.reserve(room);
    search.open.reserve(room);
    Candidate& candidate = search.candidate;
    candidate.boxes.assign(begin(boxes), end(boxes));
    place_boxes(search, candidate.boxes.data());
    if (boxes.count > census.targets.count) {
        return false;
    }
    candidate.area = area_from(search.occupied, *search.puzzle.next, man, search.area_walk);
    candidate.hash = hash_of(search.table, candidate.boxes.data(), candidate.area);
    candidate.node = {kNoParent, 0, static_cast<std::uint16_t>(man), 0, 0, 0, 0, false};
    SolveLimits first = limits;
    first.max_states = 1;
    offer(search, candidate, first);
    return !search.nodes.empty();
}

// The result of a search that ended with an outcome other than a solution.
SolveResult ended(const Search& search, SolveOutcome outcome) {
    SolveResult result;
    result.outcome = outcome;
    result.states = static_cast<long>(search.nodes.size());
    result.peak_bytes = search.peak_bytes;
    return result;
}

// Searches from the level's start until a solution, or a limit, stops it.
SolveResult search_from(Search& search, const Census& census, const SolveLimits& limits,
                        bool with_moves) {
    search.puzzle = make_puzzle(census);
    if (!start(search, census, limits)) {
        return ended(search, search.stopped);
    }
    Deadline deadline = deadline_of(limits);
    while (!search.open.empty()) {
        if (passed(deadline)) {
            return ended(search, SolveOutcome::kTimeLimit);
        }
        const Entry entry = take_open(search);
        Node& node = search.nodes[entry.node];
        if (node.closed || node.pushes != entry.pushes || node.lines != entry.lines ||
            node.moves != entry.moves) {
            continue;
        }
        node.closed = true;
        search.expanding = node.lines;
        if (solved(search, entry.node)) {
            SolveResult result = ended(search, SolveOutcome::kSolved);
            result.pushes = node.pushes;
            result.changes = search.by_changes ? node.lines : 0;
            if (with_moves) {
                result.moves = solution_moves(search, entry.node);
            }
            return result;
        }
        if (!expand(search, entry.node, limits)) {
            return ended(search, search.stopped);
        }
    }
    return ended(search, SolveOutcome::kNoSolution);
}

// The fewest box changes that a solution not yet found may still take: every way on is through
// a position on the open list, or past the one being expanded when a limit stopped it, and no
// push takes a change back.
int least_open_changes(const Search& search) {
    int least = search.expanding;
    for (const Entry& entry : search.open) {
        const Node& node = search.nodes[entry.node];
        if (!node.closed && node.lines == entry.lines && node.pushes == entry.pushes) {
            least = std::min(least, static_cast<int>(entry.lines));
        }
    }
    return least;
}

}  // namespace

std::size_t limit_bytes(const SolveLimits& limits) {
    return static_cast<std::size_t>(limits.max_megabytes) * kBytesPerMegabyte;
}

Deadline deadline_of(const SolveLimits& limits) {
    const auto span = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(limits.max_seconds));
    return {std::chrono::steady_clock::now() + span, 0};
}

bool passed(Deadline& deadline) {
    return deadline.steps++ % kClockInterval == 0 && std::chrono::steady_clock::now() > deadline.at;
}

SolveResult solve(const Board& board, const SolveLimits& limits) {
    return solve(census_of(board), limits, true);
}

SolveResult solve(const Census& census, const SolveLimits& limits, bool with_moves) {
    Search search;
    return search_from(search, census, limits, with_moves);
}

SolveResult solve_fewest_changes(const Census& census, int optimum, const SolveLimits& limits,
                                 bool with_moves) {
    Search search;
    search.by_changes = true;
    search.optimum = optimum;
    if (census.boxes.count > kMostNamedBoxes) {
        return ended(search, SolveOutcome::kStateLimit);
    }
    SolveResult result = search_from(search, census, limits, with_moves);
    if (result.outcome != SolveOutcome::kSolved && result.outcome != SolveOutcome::kNoSolution) {
        result.changes = least_open_changes(search);
    }
    return result;
}

}  // namespace levels

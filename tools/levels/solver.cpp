// A* search over pushes: positions are the boxes and the man's reachable area, the heuristic is
// the cheapest matching of boxes to targets by push distance, and dead cells and 2x2 blocks of
// boxes and walls are pruned.
#include "solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis.h"

namespace levels {
namespace {

constexpr int kInfinite = 1 << 20;                          // the cost of an impossible matching
constexpr int kNoBound = std::numeric_limits<int>::max();   // above every reduced cost
constexpr int kNoParent = -1;                               // the parent of the starting position
constexpr int kClockInterval = 1024;                        // expansions between looks at the clock
constexpr std::uint64_t kHashSeed = 0x9e3779b97f4a7c15ULL;  // the key generator's step
constexpr std::size_t kFirstSlots = 1 << 16;                // first size of the position table
constexpr std::uint8_t kBoxMark = 1;   // a cell of the occupancy grid holding a box
constexpr std::uint8_t kWallMark = 2;  // a cell of the occupancy grid holding a wall
constexpr std::size_t kBytesPerMegabyte = std::size_t{1} << 20;

// The level's fixed parts: walls, targets and the push distances to each target.
struct Puzzle {
    std::vector<int> targets;
    std::vector<bool> is_target;
    std::vector<bool> live;
    std::vector<std::uint8_t> wall_marks;    // kWallMark at walls, 0 elsewhere
    std::vector<std::array<int, 4>> next;    // [cell][direction]: the neighbour
    std::vector<std::vector<int>> distance;  // [target][cell]
    std::vector<std::uint64_t> box_keys;     // a random key per cell for a box there
    std::vector<std::uint64_t> man_keys;     // a random key per cell for the man's area
};

// A position reached by the search and the push that reached it.
struct Node {
    std::int32_t parent;
    std::uint32_t moves;
    std::uint64_t hash;
    std::uint16_t man;   // the man's cell: where the pushed box stood, or his start
    std::uint16_t area;  // the lowest cell the man can reach: his part of the position
    std::uint16_t pushes;
    std::uint16_t heuristic;  // the matching cost of its boxes
    std::uint8_t direction;   // the push, as an index into kDirections
    bool closed;
};

// An entry of the open list; stale once its node is closed or reached more cheaply.
struct Entry {
    std::uint32_t estimate;
    std::uint32_t pushes;
    std::uint32_t moves;
    std::int32_t node;
};

// Lowest estimate first; among equals the deeper one, then the one with fewer moves.
struct LaterEntry {
    bool operator()(const Entry& a, const Entry& b) const {
        if (a.estimate != b.estimate) {
            return a.estimate > b.estimate;
        }
        if (a.pushes != b.pushes) {
            return a.pushes < b.pushes;
        }
        return a.moves > b.moves;
    }
};

// A candidate position: the sorted boxes and the man's area, with the way there.
struct Candidate {
    std::vector<std::uint16_t> boxes;
    Node node;
};

// The working rows of the Hungarian method, kept between calls so that none allocates: the
// potentials of boxes (u) and targets (v), each target's box and the path to it, the least
// reduced cost found per target and the targets already in the tree.
struct Matching {
    std::vector<int> u, v, owner, way, least;
    std::vector<bool> used;
};

// The whole search: stored positions, their boxes, an open-addressed table and the open list (a
// heap ordered by LaterEntry, its top at the front).
struct Search {
    Puzzle puzzle;
    int box_count = 0;
    std::vector<Node> nodes;
    std::vector<std::uint16_t> boxes;  // box_count cells per node
    std::vector<std::int32_t> slots;   // node indices, -1 for an empty slot
    std::vector<Entry> open;
    std::vector<std::uint8_t> occupied;  // the walls and the boxes of the position at hand
    std::vector<int> walk;               // the man's walking distances, kUnreached outside
    std::vector<int> area_walk;          // the same after a candidate push
    std::vector<int> queue;              // the cells waiting in a walk
    Matching matching;
    SolveOutcome stopped = SolveOutcome::kNoSolution;  // the limit that stopped the search
    std::size_t peak_bytes = 0;                        // the most the four tables have held
};

// The next of a fixed sequence of well-mixed 64-bit keys (the splitmix64 generator).
std::uint64_t next_key(std::uint64_t& state) {
    state += kHashSeed;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Puzzle make_puzzle(const Board& board) {
    Puzzle puzzle;
    const Walls walls = walls_of(board);
    puzzle.targets = targets_of(board);
    puzzle.is_target.assign(kCells, false);
    for (int target : puzzle.targets) {
        puzzle.is_target[target] = true;
        puzzle.distance.push_back(push_distances(walls, target));
    }
    puzzle.live = live_cells(walls, puzzle.targets);
    for (int cell = 0; cell < kCells; ++cell) {
        puzzle.wall_marks.push_back(walls[cell] ? kWallMark : 0);
        puzzle.next.emplace_back();
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            puzzle.next.back()[d] = neighbour(cell, kDirections[d]);
        }
    }
    std::uint64_t state = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        puzzle.box_keys.push_back(next_key(state));
        puzzle.man_keys.push_back(next_key(state));
    }
    return puzzle;
}

// The matching cost of a box for a target: its push distance, or kInfinite when it has none.
int box_cost(const Puzzle& puzzle, const std::vector<std::uint16_t>& boxes, int row, int col) {
    const int distance = puzzle.distance[col - 1][boxes[row - 1]];
    return distance == kUnreached ? kInfinite : distance;
}

// Adds box number row (from 1) to the matching along the cheapest augmenting path.
void add_to_matching(const Puzzle& puzzle, const std::vector<std::uint16_t>& boxes, int row,
                     Matching& m) {
    const int cols = static_cast<int>(puzzle.targets.size());
    m.owner[0] = row;
    int col0 = 0;
    m.least.assign(cols + 1, kNoBound);
    m.used.assign(cols + 1, false);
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
    const int cols = static_cast<int>(puzzle.targets.size());
    m.u.assign(rows + 1, 0);
    m.v.assign(cols + 1, 0);
    m.owner.assign(cols + 1, 0);
    m.way.assign(cols + 1, 0);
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
                    const int square = on_board(r, c) ? cell_index(r, c) : kOffBoard;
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

// Walks from a cell over free cells; fills the distances (and, when given, each cell's
// predecessor) and returns the lowest cell reached.
int flood(Search& search, int start, std::vector<int>& distance, std::vector<int>* from) {
    std::fill(distance.begin(), distance.end(), kUnreached);
    std::vector<int>& queue = search.queue;
    queue.assign(1, start);
    distance[start] = 0;
    int lowest = start;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        lowest = std::min(lowest, cell);
        for (int next : search.puzzle.next[cell]) {
            if (!blocked(search, next) && distance[next] == kUnreached) {
                distance[next] = distance[cell] + 1;
                if (from != nullptr) {
                    (*from)[next] = cell;
                }
                queue.push_back(next);
            }
        }
    }
    return lowest;
}

std::uint64_t hash_of(const Puzzle& puzzle, const std::vector<std::uint16_t>& boxes, int area) {
    std::uint64_t hash = puzzle.man_keys[area];
    for (std::uint16_t box : boxes) {
        hash ^= puzzle.box_keys[box];
    }
    return hash;
}

const std::uint16_t* boxes_of(const Search& search, int node) {
    return search.boxes.data() + static_cast<std::size_t>(node) * search.box_count;
}

bool same_position(const Search& search, int node, const Candidate& candidate) {
    const Node& stored = search.nodes[node];
    return stored.hash == candidate.node.hash && stored.area == candidate.node.area &&
           std::equal(candidate.boxes.begin(), candidate.boxes.end(), boxes_of(search, node));
}

// The slot that holds the candidate's position, or the empty slot where it belongs.
std::size_t find_slot(const Search& search, const Candidate& candidate) {
    const std::size_t mask = search.slots.size() - 1;
    std::size_t slot = candidate.node.hash & mask;
    while (search.slots[slot] >= 0 && !same_position(search, search.slots[slot], candidate)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void grow_table(Search& search) {
    search.slots.assign(search.slots.size() * 2, -1);
    const std::size_t mask = search.slots.size() - 1;
    for (std::size_t node = 0; node < search.nodes.size(); ++node) {
        std::size_t slot = search.nodes[node].hash & mask;
        while (search.slots[slot] >= 0) {
            slot = (slot + 1) & mask;
        }
        search.slots[slot] = static_cast<std::int32_t>(node);
    }
}

void open_node(Search& search, int node) {
    const Node& stored = search.nodes[node];
    search.open.push_back({static_cast<std::uint32_t>(stored.pushes + stored.heuristic),
                           stored.pushes, stored.moves, node});
    std::push_heap(search.open.begin(), search.open.end(), LaterEntry());
}

Entry take_open(Search& search) {
    std::pop_heap(search.open.begin(), search.open.end(), LaterEntry());
    const Entry entry = search.open.back();
    search.open.pop_back();
    return entry;
}

template <typename T>
std::size_t bytes_of(const std::vector<T>& table) {
    return table.capacity() * sizeof(T);
}

// The bytes a table would take anew to hold `more` items beyond its size: growing allocates the
// new block while the old one is still held.
template <typename T>
std::size_t growth_of(const std::vector<T>& table, std::size_t more) {
    if (table.size() + more <= table.capacity()) {
        return 0;
    }
    return (table.size() + std::max(table.size(), more)) * sizeof(T);
}

std::size_t held_bytes(const Search& search) {
    return bytes_of(search.nodes) + bytes_of(search.boxes) + bytes_of(search.slots) +
           bytes_of(search.open);
}

// Whether one more open entry, and with a new position its node, boxes and a doubled table,
// keep the four tables within the limit while they grow.
bool room_for(const Search& search, bool new_position, const SolveLimits& limits) {
    std::size_t needed = held_bytes(search) + growth_of(search.open, 1);
    if (new_position) {
        needed += growth_of(search.nodes, 1) + growth_of(search.boxes, search.box_count);
        if ((search.nodes.size() + 1) * 2 > search.slots.size()) {
            needed += 2 * bytes_of(search.slots);
        }
    }
    return needed <= static_cast<std::size_t>(limits.max_megabytes) * kBytesPerMegabyte;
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
    const std::size_t slot = find_slot(search, candidate);
    if (search.slots[slot] >= 0) {
        Node& known = search.nodes[search.slots[slot]];
        const bool better =
            candidate.node.pushes < known.pushes ||
            (candidate.node.pushes == known.pushes && candidate.node.moves < known.moves);
        if (!known.closed && better) {
            if (!room_for(search, false, limits)) {
                return stop_at(search, SolveOutcome::kMemoryLimit);
            }
            candidate.node.heuristic = known.heuristic;
            known = candidate.node;
            open_node(search, search.slots[slot]);
        }
        return true;
    }
    const int heuristic = matching_cost(search.puzzle, candidate.boxes, search.matching);
    if (heuristic >= kInfinite) {
        return true;
    }
    if (static_cast<long>(search.nodes.size()) >= limits.max_states) {
        return stop_at(search, SolveOutcome::kStateLimit);
    }
    if (!room_for(search, true, limits)) {
        return stop_at(search, SolveOutcome::kMemoryLimit);
    }
    candidate.node.heuristic = static_cast<std::uint16_t>(heuristic);
    const int node = static_cast<int>(search.nodes.size());
    search.nodes.push_back(candidate.node);
    search.boxes.insert(search.boxes.end(), candidate.boxes.begin(), candidate.boxes.end());
    search.slots[slot] = node;
    open_node(search, node);
    if (search.nodes.size() * 2 > search.slots.size()) {
        grow_table(search);
    }
    search.peak_bytes = std::max(search.peak_bytes, held_bytes(search));
    return true;
}

bool solved(const Search& search, int node) {
    const std::uint16_t* boxes = boxes_of(search, node);
    return std::all_of(boxes, boxes + search.box_count,
                       [&](std::uint16_t box) { return search.puzzle.is_target[box]; });
}

void place_boxes(Search& search, const std::uint16_t* boxes) {
    search.occupied = search.puzzle.wall_marks;
    for (int i = 0; i < search.box_count; ++i) {
        search.occupied[boxes[i]] = kBoxMark;
    }
}

// The position after pushing box number index one cell in a direction, if the push is possible
// and leaves no dead box; the man walks there from where he stands.
bool push_candidate(Search& search, int parent, int index, int direction, Candidate& out) {
    const Direction& step = kDirections[direction];
    const std::uint16_t* boxes = boxes_of(search, parent);
    const int box = boxes[index];
    const int behind = behind_of(box, step);
    const int ahead = neighbour(box, step);
    if (behind == kOffBoard || search.walk[behind] == kUnreached || blocked(search, ahead) ||
        !search.puzzle.live[ahead]) {
        return false;
    }
    search.occupied[box] = 0;
    search.occupied[ahead] = kBoxMark;
    const bool possible = !frozen_square(search, ahead);
    if (possible) {
        out.boxes.assign(boxes, boxes + search.box_count);
        out.boxes[index] = static_cast<std::uint16_t>(ahead);
        std::sort(out.boxes.begin(), out.boxes.end());
        const Node& from = search.nodes[parent];
        out.node = {parent,
                    static_cast<std::uint32_t>(from.moves + search.walk[behind] + 1),
                    0,
                    static_cast<std::uint16_t>(box),
                    static_cast<std::uint16_t>(flood(search, box, search.area_walk, nullptr)),
                    static_cast<std::uint16_t>(from.pushes + 1),
                    0,
                    static_cast<std::uint8_t>(direction),
                    false};
        out.node.hash = hash_of(search.puzzle, out.boxes, out.node.area);
    }
    search.occupied[ahead] = 0;
    search.occupied[box] = kBoxMark;
    return possible;
}

// Offers every push from a position; false when a limit is hit.
bool expand(Search& search, int node, const SolveLimits& limits) {
    place_boxes(search, boxes_of(search, node));
    flood(search, search.nodes[node].man, search.walk, nullptr);
    Candidate candidate;
    for (int index = 0; index < search.box_count; ++index) {
        for (int direction = 0; direction < static_cast<int>(kDirections.size()); ++direction) {
            if (push_candidate(search, node, index, direction, candidate) &&
                !offer(search, candidate, limits)) {
                return false;
            }
        }
    }
    return true;
}

// The man's walk between two cells around the boxes now placed, as walking letters.
std::string walk_letters(Search& search, int from, int to) {
    std::vector<int> distance(kCells);
    std::vector<int> previous(kCells, kOffBoard);
    flood(search, from, distance, &previous);
    std::string letters;
    for (int cell = to; cell != from; cell = previous[cell]) {
        const int back = previous[cell];
        for (const Direction& direction : kDirections) {
            if (neighbour(back, direction) == cell) {
                letters += direction.walk;
            }
        }
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

// Replays the chain of pushes from the start to a solved node, writing the walks between them.
std::string solution_moves(Search& search, int goal) {
    std::vector<int> chain;
    for (int node = goal; search.nodes[node].parent != kNoParent;
         node = search.nodes[node].parent) {
        chain.push_back(node);
    }
    std::reverse(chain.begin(), chain.end());
    place_boxes(search, boxes_of(search, 0));
    int man = search.nodes[0].man;
    std::string moves;
    for (int node : chain) {
        const Node& push = search.nodes[node];
        const Direction& step = kDirections[push.direction];
        moves += walk_letters(search, man, behind_of(push.man, step));
        moves += step.push;
        search.occupied[push.man] = 0;
        search.occupied[neighbour(push.man, step)] = kBoxMark;
        man = push.man;
    }
    return moves;
}

// Stores the starting position; false when it can never be solved: more boxes than targets, or
// boxes that can never all reach targets.
bool start(Search& search, const Board& board, const SolveLimits& limits) {
    const std::vector<int> boxes = cells_with(board, kBox);
    // The game places the man at the last man cell it reads, as check and the replay do.
    const int man = cells_with(board, kMan).back();
    search.box_count = static_cast<int>(boxes.size());
    search.walk.assign(kCells, kUnreached);
    search.area_walk.assign(kCells, kUnreached);
    search.slots.assign(kFirstSlots, -1);
    Candidate candidate;
    candidate.boxes.assign(boxes.begin(), boxes.end());
    place_boxes(search, candidate.boxes.data());
    if (boxes.size() > search.puzzle.targets.size()) {
        return false;
    }
    const int area = flood(search, man, search.walk, nullptr);
    candidate.node = {kNoParent,
                      0,
                      hash_of(search.puzzle, candidate.boxes, area),
                      static_cast<std::uint16_t>(man),
                      static_cast<std::uint16_t>(area),
                      0,
                      0,
                      0,
                      false};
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

}  // namespace

SolveResult solve(const Board& board, const SolveLimits& limits) {
    Search search;
    search.puzzle = make_puzzle(board);
    if (!start(search, board, limits)) {
        return ended(search, search.stopped);
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(limits.max_seconds);
    for (long expansions = 0; !search.open.empty(); ++expansions) {
        if (expansions % kClockInterval == 0 && std::chrono::steady_clock::now() > deadline) {
            return ended(search, SolveOutcome::kTimeLimit);
        }
        const Entry entry = take_open(search);
        Node& node = search.nodes[entry.node];
        if (node.closed || node.pushes != entry.pushes || node.moves != entry.moves) {
            continue;
        }
        node.closed = true;
        if (solved(search, entry.node)) {
            SolveResult result = ended(search, SolveOutcome::kSolved);
            result.pushes = node.pushes;
            result.moves = solution_moves(search, entry.node);
            return result;
        }
        if (!expand(search, entry.node, limits)) {
            return ended(search, search.stopped);
        }
    }
    return ended(search, SolveOutcome::kNoSolution);
}

}  // namespace levels

// Breadth-first search over pushes with no pruning and no estimate: slow, but plainly right.
#include "exhaustive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

using levels::kCells;

constexpr int OFF_BOARD = -1;
constexpr std::array<std::array<int, 2>, 4> STEPS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// A position: the lowest cell of the man's area first, then the boxes in increasing order.
using Position = std::vector<std::int16_t>;

struct Level {
    std::array<bool, kCells> wall{};
    std::array<bool, kCells> target{};
    std::array<std::array<int, 4>, kCells> next{};  // the neighbour each way, or OFF_BOARD
};

Level level_of(const levels::Board& board) {
    Level level;
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            const int cell = r * BOARD_COLS + c;
            level.wall[cell] = board.code[r][c] == COD_ZID;
            level.target[cell] = board.code[r][c] == COD_CENTRU || board.target_below[r][c];
            for (std::size_t d = 0; d < STEPS.size(); d++) {
                const int row = r + STEPS[d][0];
                const int col = c + STEPS[d][1];
                const bool inside = row >= 0 && row < BOARD_ROWS && col >= 0 && col < BOARD_COLS;
                level.next[cell][d] = inside ? row * BOARD_COLS + col : OFF_BOARD;
            }
        }
    }
    return level;
}

// The man's area around the boxes, and the boxes of the position at hand.
struct Scratch {
    std::array<bool, kCells> box{};
    std::array<bool, kCells> reached{};
    std::vector<int> queue;
};

bool free_cell(const Level& level, const Scratch& s, int cell) {
    return cell != OFF_BOARD && !level.wall[cell] && !s.box[cell];
}

// Marks the cells the man reaches from a cell; returns the lowest of them.
int flood(const Level& level, Scratch& s, int man) {
    s.reached.fill(false);
    s.queue.assign(1, man);
    s.reached[man] = true;
    int lowest = man;
    for (std::size_t head = 0; head < s.queue.size(); head++) {
        lowest = std::min(lowest, s.queue[head]);
        for (int next : level.next[s.queue[head]]) {
            if (free_cell(level, s, next) && !s.reached[next]) {
                s.reached[next] = true;
                s.queue.push_back(next);
            }
        }
    }
    return lowest;
}

void place(Scratch& s, const Position& p, bool present) {
    for (std::size_t k = 1; k < p.size(); k++) {
        s.box[p[k]] = present;
    }
}

// The position after a push: the box moved, the man where the box stood.
Position pushed(const Level& level, Scratch& s, const Position& from, std::size_t k, int ahead) {
    Position p = from;
    const int man = p[k];
    p[k] = static_cast<std::int16_t>(ahead);
    std::sort(p.begin() + 1, p.end());
    place(s, from, false);
    place(s, p, true);
    p[0] = static_cast<std::int16_t>(flood(level, s, man));
    place(s, p, false);
    place(s, from, true);
    return p;
}

bool won(const Level& level, const Position& p) {
    return std::all_of(p.begin() + 1, p.end(), [&](std::int16_t box) { return level.target[box]; });
}

// The starting position: the boxes, and the man's area from the last man cell.
Position start_of(const Level& level, const levels::Board& board, Scratch& s) {
    Position start{0};
    int man = 0;
    for (int cell = 0; cell < kCells; cell++) {
        const int code = board.code[cell / BOARD_COLS][cell % BOARD_COLS];
        man = code == COD_OM ? cell : man;
        if (code == COD_CUTIE) {
            start.push_back(static_cast<std::int16_t>(cell));
        }
    }
    place(s, start, true);
    start[0] = static_cast<std::int16_t>(flood(level, s, man));
    place(s, start, false);
    return start;
}

// Calls push(k, ahead) for every push of box k onto the cell ahead that the man can make from
// the position.
template <typename Push>
void for_each_push(const Level& level, Scratch& s, const Position& p, Push push) {
    place(s, p, true);
    flood(level, s, p[0]);
    const std::array<bool, kCells> area = s.reached;
    for (std::size_t k = 1; k < p.size(); k++) {
        for (std::size_t d = 0; d < STEPS.size(); d++) {
            const int ahead = level.next[p[k]][d];
            const int behind = level.next[p[k]][d ^ 1];
            if (behind != OFF_BOARD && area[behind] && free_cell(level, s, ahead)) {
                push(k, ahead);
            }
        }
    }
    place(s, p, false);
}

}  // namespace

int fewest_pushes(const levels::Board& board, std::size_t max_positions) {
    const Level level = level_of(board);
    Scratch s;
    const Position start = start_of(level, board, s);
    std::set<Position> seen{start};
    std::vector<Position> layer{start};
    for (int pushes = 0; !layer.empty(); pushes++) {
        std::vector<Position> next_layer;
        for (const Position& p : layer) {
            if (won(level, p)) {
                return pushes;
            }
            for_each_push(level, s, p, [&](std::size_t k, int ahead) {
                Position q = pushed(level, s, p, k, ahead);
                if (seen.insert(q).second) {
                    next_layer.push_back(std::move(q));
                }
            });
            if (seen.size() > max_positions) {
                return PUSHES_UNKNOWN;
            }
        }
        layer.swap(next_layer);
    }
    return NO_PUSHES_WIN;
}

int fewest_changes(const levels::Board& board, std::size_t max_positions) {
    const Level level = level_of(board);
    Scratch s;
    const Position start = start_of(level, board, s);
    // A layer: each position met first in it, with the cell of the last box pushed (OFF_BOARD
    // before the first push), and the fewest changes of a way there.
    using Layer = std::map<std::pair<Position, int>, int>;
    Layer layer{{{start, OFF_BOARD}, 0}};
    std::set<Position> seen{start};
    while (!layer.empty()) {
        int fewest = NO_PUSHES_WIN;
        Layer next_layer;
        for (const auto& entry : layer) {
            const Position& p = entry.first.first;
            const int last = entry.first.second;
            const int changes = entry.second;
            if (won(level, p)) {
                fewest = fewest == NO_PUSHES_WIN ? changes : std::min(fewest, changes);
            }
            for_each_push(level, s, p, [&](std::size_t k, int ahead) {
                Position q = pushed(level, s, p, k, ahead);
                if (seen.count(q) != 0) {
                    return;
                }
                const int more = last != OFF_BOARD && last != p[k] ? 1 : 0;
                const auto key = std::make_pair(std::move(q), ahead);
                const auto found = next_layer.find(key);
                if (found == next_layer.end() || found->second > changes + more) {
                    next_layer[key] = changes + more;
                }
            });
        }
        if (fewest != NO_PUSHES_WIN) {
            return fewest;
        }
        for (const auto& met : next_layer) {
            seen.insert(met.first.first);
        }
        if (seen.size() > max_positions) {
            return PUSHES_UNKNOWN;
        }
        layer.swap(next_layer);
    }
    return NO_PUSHES_WIN;
}

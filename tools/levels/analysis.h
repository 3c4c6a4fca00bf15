// Facts about a level's cells shared by the checker and the solver: walls, and how far a box
// stands from each target in pushes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board.h"

namespace levels {

constexpr int kOffBoard = -1;   // the neighbour of an edge cell beyond the edge
constexpr int kUnreached = -1;  // a distance that no sequence of pushes achieves

// A byte per cell, a flag or a mark of what stands there (bits cost a shift and a mask at every
// look); a grid of the board's fixed size, so that none is allocated.
using CellFlags = std::array<std::uint8_t, kCells>;

// An int per cell: a distance or another cell.
using CellInts = std::array<int, kCells>;

// A grid holding one value in every cell.
CellInts cells_holding(int value);

// Cells in an order of their own, each one at most once, so that the board's count of cells holds
// them all and none is allocated: a walk's queue, or the cells of one kind in reading order. The
// first `count` of `cells` are the list.
struct CellList {
    CellInts cells;
    int count = 0;
};

inline void add_cell(CellList& list, int cell) {
    list.cells[list.count++] = cell;
}
inline int last_cell(const CellList& list) {
    return list.cells[list.count - 1];
}
// The list's cells for a range-for and the algorithms.
inline const int* begin(const CellList& list) {
    return list.cells.data();
}
inline const int* end(const CellList& list) {
    return list.cells.data() + list.count;
}

// The flags true where a wall stands.
using Walls = CellFlags;

Walls walls_of(const Board& board);

// The indices of the cells holding a code, in reading order.
std::vector<int> cells_with(const Board& board, int code);

// The cells of a level by what stands on them, found in one pass over the board: the walls as
// flags, and the men, the boxes and the targets (those beneath a box or the man included) as
// indices in reading order; and, worked out from the walls and the targets, the cells from which
// a box could still be pushed onto some target, which the checks and the solver both need.
struct Census {
    Walls walls;
    CellList men;
    CellList boxes;
    CellList targets;
    CellFlags live;
};

Census census_of(const Board& board);

// The cell one step away in a direction, or kOffBoard.
int neighbour(int cell, const Direction& direction);

// The cell one step against a direction, or kOffBoard: where the man stands to push that way.
int behind_of(int cell, const Direction& direction);

// True for a cell on the board without a wall.
bool is_open(const Walls& walls, int cell);

// For every cell, the pushes that bring a box from it onto the target with no other box in the
// way, the man always free to walk behind it; kUnreached where no pushes do. Written to the
// kCells values from distance on, which hold kUnreached before; queue is working room.
void push_distances(const Walls& walls, int target, int* distance, CellList& queue);

// For every cell, its neighbour in each of kDirections, or kOffBoard.
using Neighbours = std::vector<std::array<int, 4>>;

const Neighbours& neighbours_of_cells();

// The man's walk over the cells that an occupancy grid leaves free (0 there): the distance of
// every cell from the start (kUnreached where he cannot go), the predecessor of each cell reached
// but the start when asked for, and the cells in the order reached.
struct Walk {
    CellInts distance = cells_holding(kUnreached);
    CellInts from{};
    CellList queue;
};

// Fills the walk from a free cell; returns the lowest cell reached, the name of the man's area.
int walk_from(const CellFlags& occupied, const Neighbours& next, int start, Walk& walk,
              bool with_from);

// The man's area: a copy of the occupancy grid with the cells he reaches marked, and those cells
// in the order reached.
struct AreaWalk {
    CellFlags grid;
    CellList queue;
};

// Fills the area from a free cell and returns its lowest cell, the name of the area: the walk of
// walk_from without the distances, for what needs only the cells reached.
int area_from(const CellFlags& occupied, const Neighbours& next, int start, AreaWalk& walk);

// The man's shortest walk between two cells of one area, as walking letters of the move
// notation; walk is working room, kept by the caller between calls.
std::string walk_letters(const CellFlags& occupied, const Neighbours& next, int from, int to,
                         Walk& walk);

}  // namespace levels

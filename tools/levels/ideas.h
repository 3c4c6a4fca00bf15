// The figures that see a level's ideas rather than its size: the floor no box can use, the work
// a solution does twice, the fewest box changes its pushes allow, and one difficulty figure made
// from them.
#pragma once

#include <string>
#include <vector>

#include "board.h"
#include "figures.h"
#include "solver.h"

namespace levels {

// The cells the man could walk to were the boxes floor, and those of them that no box can ever
// be pushed onto: each box reaches, from its own cell, the cells its pushes reach with only the
// walls in the way.
struct DeadFloor {
    int dead = 0;
    int reachable = 0;
};

DeadFloor dead_floor(const Board& level);

// The fewest pushes of one box in a row that make a run another box can repeat.
constexpr int kShortestRepeat = 3;

// The pushes of a solution that repeat a run of pushes of one box made before by another box:
// kShortestRepeat pushes of one box in a row, whatever other boxes were pushed between them,
// the same ways as the earlier run's, as they were or mirrored left for right, each from and
// onto a cell whose walls around (the 3x3 square) are the same, shifted anywhere or mirrored.
// Each push counts once.
int repeated_pushes(const Board& level, const std::vector<Push>& pushes);

// What the search for the fewest box changes among the push-optimal solutions found: whether it
// finished, the fewest changes then (a lower bound when it gave up), the changes of the solution
// kept (a bound above), and the positions it explored.
struct FewestChanges {
    bool proven = false;
    int changes = 0;
    int kept = 0;
    long states = 0;
};

// Every figure of a level and a push-optimal solution of it: the solution to keep (one with the
// fewest box changes when the search proves them, the given one otherwise), the level's boxes,
// the solution's pushes, box lines and box changes, the dead floor, the repeated pushes, the
// fewest box changes and the difficulty.
struct Ideas {
    std::string moves;
    int boxes = 0;
    int pushes = 0;
    int box_lines = 0;
    int box_changes = 0;
    DeadFloor dead;
    int repeated = 0;
    FewestChanges fewest;
    int difficulty = 0;
};

Ideas ideas_of(const Board& level, const std::string& moves, const SolveLimits& limits);

// The difficulty figure made from the others, in thousandths: log2(1 + the fewest box changes)
// times the breadth of their proof (the positions it explored for each way of placing the
// boxes on the reachable cells), times the share of the pushes that repeat no other box's run,
// times the share of the reachable cells that are no dead floor. When the search gave up, its
// bound and the positions it had explored make a figure below the level's.
int difficulty_of(const Ideas& ideas);

// 'dead floor: D of R cells (S %) repeated work: X of P pushes (T %) fewest box changes: F
// (proven in N positions) difficulty: Q', the bounds said so when the search gave up.
std::string ideas_line(const Ideas& ideas);

// What solve, generate and evolve print for a push-optimal solution of a level, a line each: the
// solution to keep (one with the fewest box changes when the search for them proves them within
// the limits), its figures line and the line of its ideas.
std::string solution_lines(const Board& level, const std::string& moves, const SolveLimits& limits);

}  // namespace levels

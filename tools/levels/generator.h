// The level generator: the start farthest from solved in a room, found and proven by a
// breadth-first search backwards from every solved position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board.h"
#include "faults.h"
#include "solver.h"

namespace levels {

// What to generate: the boxes to place (0 for as many as the room has targets) and the seed that
// picks among equally good starts.
struct GenerateRequest {
    int boxes = 0;
    std::uint64_t seed = 0;
    SolveLimits limits;
};

// The outcome (kSolved when a level was made, kNoSolution when no start fits the game's file),
// the level with its push-optimal solution, its counts, and the positions stored.
struct Generated {
    SolveOutcome outcome = SolveOutcome::kNoSolution;
    Board level;
    std::string moves;
    int pushes = 0;
    int box_lines = 0;
    int box_changes = 0;
    long states = 0;
};

// The cells that are no wall and cannot be reached from the board's edge without crossing one,
// in reading order.
std::vector<int> cells_inside(const Board& room, const Neighbours& next);

// Whether something keeps a room from being generated in, and then the fault's kind and numbers:
// it must hold walls, floor and targets only, with every target inside its walls and the boxes
// no more than the targets.
bool room_fault(const Board& room, int boxes, Fault& fault);

// Searches every position of the room's boxes and man backwards from the solved ones (the man
// pulling boxes off targets); the depth at which a position is first met is its fewest pushes.
// Each position's way to solved is, of the ways through positions one push nearer, the one
// with the fewest box lines found. Of the farthest starts with no box and not the man on a
// target it keeps those whose way takes the most box lines, then the most box changes, and
// among those the seed picks the start and the man's cell. Its solution is the one with fewer
// box lines of that way and of the solver's, both push-optimal (of equal lines the shorter).
Generated generate(const Board& room, const GenerateRequest& request);

}  // namespace levels

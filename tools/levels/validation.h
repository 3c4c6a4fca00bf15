// Whether a level can be stored in the game's file, played and used, with the faults that say
// why not.
#pragma once

#include <vector>

#include "analysis.h"
#include "board.h"
#include "faults.h"
#include "solver.h"
#include "source.h"

namespace levels {

// What a level is checked for: the game's file (it was read and each cell has a code), check
// (it was read and the game can play it: one man, enclosed, no more boxes than targets, every
// box able to reach a target), solve (the same, but walls open to the board's edge do not count:
// the game's edge stops the man), and use (all of these, and no proof within the limits that it
// has no solution).
enum class Purpose { kStore, kCheck, kSolve, kUse };

// The faults that keep a level from the purpose, in the order found: its own faults from
// reading, then the cells the game's file cannot hold, then the faults check finds, then no
// solution; and its cells counted when the checks of play were reached.
struct Validation {
    FaultList faults;
    Census census{};
};

Validation validate(const SourceLevel& level, Purpose purpose, const SolveLimits& limits = {});

// The faults check finds in the level's cells, whose count is given: the man, the walls, the
// boxes and the targets. Each is at a board row and column of its place, or of the whole level
// (row -1); the caller gives it the rest of its place.
std::vector<Fault> cell_faults(const Board& board, const Census& census);

}  // namespace levels

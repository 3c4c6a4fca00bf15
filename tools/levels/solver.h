// The push-optimal solver: the fewest pushes that put every box of a level on a target.
#pragma once

#include <string>

#include "board.h"

namespace levels {

// When the search stops without an answer: after storing this many positions or after this
// many seconds.
struct SolveLimits {
    long max_states = 4000000;
    double max_seconds = 60.0;
};

enum class SolveOutcome { kSolved, kNoSolution, kStateLimit, kTimeLimit };

// The outcome, the moves in the move notation when solved, and the positions stored.
struct SolveResult {
    SolveOutcome outcome = SolveOutcome::kNoSolution;
    std::string moves;
    int pushes = 0;
    long states = 0;
};

// Solves a level with at least one man; of several, the last in reading order stands, as in the
// game. Among the solutions with the fewest pushes it keeps, for
// each position, the way there with the fewest moves that it has met.
SolveResult solve(const Board& board, const SolveLimits& limits);

}  // namespace levels

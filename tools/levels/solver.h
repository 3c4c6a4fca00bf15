// The push-optimal solver: the fewest pushes that put every box of a level on a target.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "analysis.h"
#include "board.h"

namespace levels {

// When the search stops without an answer: after storing this many positions, after this many
// seconds, or before its tables (positions, their boxes, the position table and the open list)
// would hold more than this many MiB, counting a table's old block and new one while it grows.
struct SolveLimits {
    long max_states = 4000000;
    double max_seconds = 60.0;
    long max_megabytes = 1024;
};

// The limit on the tables' memory in bytes.
std::size_t limit_bytes(const SolveLimits& limits);

// The time limit of a search, measured from its start, and the steps taken since.
struct Deadline {
    std::chrono::steady_clock::time_point at;
    long steps = 0;
};

Deadline deadline_of(const SolveLimits& limits);

// Counts a step; true once the time is up, looking at the clock only every so many steps.
bool passed(Deadline& deadline);

enum class SolveOutcome { kSolved, kNoSolution, kStateLimit, kTimeLimit, kMemoryLimit };

// The outcome, the moves in the move notation when solved, the positions stored and the most
// bytes the tables held at once; for a search of the fewest box changes, those changes, or the
// fewest that it had not ruled out when it gave up.
struct SolveResult {
    SolveOutcome outcome = SolveOutcome::kNoSolution;
    std::string moves;
    int pushes = 0;
    int changes = 0;
    long states = 0;
    std::size_t peak_bytes = 0;
};

// Solves a level with at least one man; of several, the last in reading order stands, as in the
// game. Among the solutions with the fewest pushes it keeps, for each position, the way there
// with the fewest box lines that it has met, and of those the one with the fewest moves.
SolveResult solve(const Board& board, const SolveLimits& limits);

// The same for a level whose cells are counted already; the moves are written only when asked
// for, the outcome and the pushes always.
SolveResult solve(const Census& census, const SolveLimits& limits, bool with_moves);

// Among the solutions of `optimum` pushes, the fewest pushes of the level, one with the fewest box
// changes, proven: the same search, whose position is also the last box pushed, ordered by the
// estimate and then the changes, and which drops every position its estimate puts beyond the
// optimum. Of equal changes it keeps the fewest moves it has met.
SolveResult solve_fewest_changes(const Census& census, int optimum, const SolveLimits& limits,
                                 bool with_moves);

}  // namespace levels

// Fuzz target: small level sources (the first level of a collection) solved under tight limits. The
// answer must be a solution the replay wins with the pushes claimed, "no solution", or giving up
// within the limits; and where an exhaustive search of the pushes ends within its own bound, the
// solver's answer must match it: the same fewest pushes, or no solution.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis.h"
#include "exhaustive.h"
#include "replay.h"
#include "solver.h"
#include "source.h"

namespace {

constexpr long MAX_STATES = 500;
constexpr double MAX_SECONDS = 1.0;
// The positions the exhaustive search may meet before it gives no answer.
constexpr std::size_t EXHAUSTIVE_BOUND = 5000;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "solve: %s\n", what.c_str());
    std::abort();
}

void check_solution(const levels::Board& board, const levels::SolveResult& result, int fewest) {
    const levels::ReplayResult replayed = levels::replay(board, result.moves);
    if (!replayed.error.empty() || !replayed.won || replayed.pushes != result.pushes) {
        fail("a solution the replay does not win with its pushes: " + result.moves + " (" +
             replayed.error + ")");
    }
    if (fewest != PUSHES_UNKNOWN && fewest != result.pushes) {
        fail("solved in " + std::to_string(result.pushes) + " pushes, the fewest are " +
             std::to_string(fewest));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const levels::Collection collection =
        levels::read_collection("fuzz", std::string(reinterpret_cast<const char*>(data), size));
    if (collection.count == 0) {
        return 0;
    }
    const levels::SourceLevel level = levels::level_at(collection, 1);
    if (levels::any(level.faults) || levels::cells_with(level.board, COD_OM).empty()) {
        return 0;
    }
    levels::SolveLimits limits;
    limits.max_states = MAX_STATES;
    limits.max_seconds = MAX_SECONDS;
    const levels::SolveResult result = levels::solve(level.board, limits);
    if (result.states > MAX_STATES) {
        fail("stored " + std::to_string(result.states) + " positions");
    }
    const int fewest = fewest_pushes(level.board, EXHAUSTIVE_BOUND);
    switch (result.outcome) {
        case levels::SolveOutcome::kSolved:
            check_solution(level.board, result, fewest);
            break;
        case levels::SolveOutcome::kNoSolution:
            if (fewest >= 0) {
                fail("no solution, but " + std::to_string(fewest) + " pushes win it");
            }
            break;
        case levels::SolveOutcome::kStateLimit:
        case levels::SolveOutcome::kTimeLimit:
        case levels::SolveOutcome::kMemoryLimit:
            break;
    }
    return 0;
}

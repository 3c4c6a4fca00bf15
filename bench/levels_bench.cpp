// Measures the solver on each shipped level: the time to find the fewest pushes.
#include <benchmark/benchmark.h>

#include <string>

#include "solver.h"
#include "source.h"

namespace {

constexpr int kShipped = 10;

void solve_shipped_level(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string number = (level < 10 ? "0" : "") + std::to_string(level);
    const levels::Collection file =
        levels::read_collection_file(std::string(SHIPPED_LEVELS_DIR) + "/" + number + ".txt");
    if (file.levels.size() != 1 || !file.levels.front().errors.empty()) {
        state.SkipWithError("the level cannot be read");
        return;
    }
    const levels::SourceLevel& source = file.levels.front();
    levels::SolveResult result;
    for (auto _ : state) {
        result = levels::solve(source.board, levels::SolveLimits{});
        benchmark::DoNotOptimize(result.moves.data());
    }
    if (result.outcome != levels::SolveOutcome::kSolved) {
        state.SkipWithError("not solved");
        return;
    }
    state.counters["pushes"] = result.pushes;
    state.counters["moves"] = static_cast<double>(result.moves.size());
    state.counters["states"] = static_cast<double>(result.states);
}

BENCHMARK(solve_shipped_level)->DenseRange(1, kShipped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

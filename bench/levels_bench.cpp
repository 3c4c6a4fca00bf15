// Measures the solver on each shipped level, the time to find the fewest pushes and to prove the
// fewest box changes, and the memory the level tool takes to read a large collection, as a
// multiple of its size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "analysis.h"
#include "cli.h"
#include "solver.h"
#include "source.h"
#include "use.h"

namespace {

// The bytes allocated and not yet freed, and the most of them at once since the last look.
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

// Every allocation carries its size in front of it, so that its release can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    live_bytes += size;
    peak_bytes = std::max(peak_bytes, live_bytes);
    return static_cast<char*>(block) + kHeader;
}

void release(void* data) {
    if (data != nullptr) {
        void* block = static_cast<char*>(data) - kHeader;
        live_bytes -= *static_cast<std::size_t*>(block);
        std::free(block);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* data) noexcept {
    release(data);
}
void operator delete[](void* data) noexcept {
    release(data);
}
void operator delete(void* data, std::size_t) noexcept {
    release(data);
}
void operator delete[](void* data, std::size_t) noexcept {
    release(data);
}

namespace {

std::string two_digits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Level `level` (from 1) of a shipped set, levels/NN.txt for the first and a level of
// levels/sets/N.txt for the others, or a level with an error when the set has no such level.
levels::SourceLevel shipped_level(int set, int level) {
    const std::string dir = SHIPPED_LEVELS_DIR;
    const levels::Collection file =
        levels::read_collection_file(set == 1 ? dir + "/" + two_digits(level) + ".txt"
                                              : dir + "/sets/" + std::to_string(set) + ".txt");
    const int at = set == 1 ? 1 : level;
    if (file.count < at) {
        levels::SourceLevel missing;
        missing.faults.listed.push_back(
            levels::make_fault(levels::Place{}, levels::FaultKind::kNoSuchLevel, file.count));
        return missing;
    }
    return levels::level_at(file, at);
}

// The shipped level that the run names by its set and level; when it cannot be read, its faults
// skip the run with an error.
levels::SourceLevel level_of_run(benchmark::State& state) {
    levels::SourceLevel source =
        shipped_level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (levels::any(source.faults)) {
        state.SkipWithError("the level cannot be read");
    }
    return source;
}

void solve_shipped_level(benchmark::State& state) {
    const levels::SourceLevel source = level_of_run(state);
    if (levels::any(source.faults)) {
        return;
    }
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

// A run for every level of every shipped set, as set and level, timed in milliseconds.
void every_shipped_level(benchmark::internal::Benchmark* runs) {
    runs->ArgNames({"set", "level"})
        ->ArgsProduct({benchmark::CreateDenseRange(1, static_cast<int>(levels::kShippedSets), 1),
                       benchmark::CreateDenseRange(1, NUMAR_NIVELURI, 1)})
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(solve_shipped_level)->Apply(every_shipped_level);

// The proof of the fewest box changes among the solutions with the fewest pushes of a shipped
// level, beside its solve above: the same level, the optimum found once beforehand, limits wide
// enough for the six-box levels.
void prove_fewest_changes(benchmark::State& state) {
    const levels::SourceLevel source = level_of_run(state);
    if (levels::any(source.faults)) {
        return;
    }
    const levels::Census census = levels::census_of(source.board);
    const int optimum = levels::solve(census, levels::SolveLimits{}, false).pushes;
    const levels::SolveLimits wide{30000000, 900.0, 5000};
    levels::SolveResult result;
    for (auto _ : state) {
        result = levels::solve_fewest_changes(census, optimum, wide, false);
        benchmark::DoNotOptimize(result.states);
    }
    if (result.outcome != levels::SolveOutcome::kSolved) {
        state.SkipWithError("not proven");
        return;
    }
    state.counters["changes"] = result.changes;
    state.counters["states"] = static_cast<double>(result.states);
}

BENCHMARK(prove_fewest_changes)->Apply(every_shipped_level);

// The shipped levels, each with a title after it, over and over until the text holds at least
// `size` bytes.
std::string large_collection(std::size_t size) {
    std::string levels;
    for (int level = 1; level <= NUMAR_NIVELURI; ++level) {
        std::ifstream in(std::string(SHIPPED_LEVELS_DIR) + "/" + two_digits(level) + ".txt");
        std::ostringstream text;
        text << in.rdbuf();
        levels += text.str() + "Title: Level " + two_digits(level) + "\n\n";
    }
    std::string text;
    while (text.size() < size) {
        text += levels;
    }
    return text;
}

// The subcommands measured on the large collection, FILE standing for its path.
const std::vector<std::vector<std::string>> kReadingCommands = {
    {"check", "FILE"},
    {"solve", "FILE", "5"},
    {"use", "FILE", "--from", "1000"},
};

// The most heap memory one subcommand holds at once while it reads a collection of 10 MB, as a
// multiple of the file's size (the file's text itself is one).
void read_large_collection(benchmark::State& state) {
    const std::string text = large_collection(std::size_t{10} << 20);
    const std::string path = "/tmp/levels_bench_" + std::to_string(getpid()) + ".txt";
    std::ofstream(path) << text;
    std::vector<std::string> args = kReadingCommands[static_cast<std::size_t>(state.range(0))];
    std::replace(args.begin(), args.end(), std::string("FILE"), path);
    // Use writes below a data folder of the benchmark's own.
    const std::string data = path + ".data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::size_t most = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const std::size_t before = live_bytes;
        peak_bytes = live_bytes;
        benchmark::DoNotOptimize(levels::run_levels(args, out, err));
        most = std::max(most, peak_bytes - before);
    }
    std::remove(path.c_str());
    std::filesystem::remove_all(data);
    state.SetLabel(args[0]);
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(most) / 1e6;
    state.counters["factor"] = static_cast<double>(most) / static_cast<double>(text.size());
}

BENCHMARK(read_large_collection)
    ->DenseRange(0, static_cast<int>(kReadingCommands.size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

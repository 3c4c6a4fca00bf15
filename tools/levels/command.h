// What a subcommand of the level tool is: its row of the tool's table, what the options of the
// command line set for it, and its exit statuses.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "evolver.h"

namespace levels {

constexpr int kExitNoSolution = 2;  // solve: the level cannot be won; generate: no start fits
constexpr int kExitGaveUp = 3;      // solve, generate: a state, time or memory limit came first
constexpr int kExitUsage = 64;      // the command line was malformed

// The sets of levels the game ships: the first is its own level file, each later one a
// collection installed in the data folder's sets/, N.txt for set N, which use --set plays.
constexpr long kShippedSets = 2;

// What the options of the subcommands set: the searches' request (their limits, the boxes and
// the seed, evolve's rounds, mirroring, least pushes and share of tunnel pushes), and use's first
// level and shipped set (0 for none).
struct Settings {
    EvolveRequest evolve;
    long from = 1;
    long set = 0;
};

// What a subcommand is handed: its settings and its operands.
struct Invocation {
    Settings settings;
    std::vector<std::string> operands;
};

constexpr std::size_t kAny = static_cast<std::size_t>(-1);  // no most operands

// A subcommand: its name, the options it takes in the order its usage shows them, its operands as
// the usage shows them and how many it takes, what it needs when it gets another number, the
// text of its help, and what runs it.
struct Subcommand {
    const char* name;
    std::vector<const char*> options;
    const char* operands;
    std::size_t fewest;
    std::size_t most;
    const char* needs;
    std::string (*help)();
    int (*run)(const Invocation& call, std::ostream& out, std::ostream& err);
};

}  // namespace levels

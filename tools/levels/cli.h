// The command line of the level tool: its subcommands, their options and exit statuses.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace levels {

constexpr int kExitNoSolution = 2;  // solve: the level cannot be won; generate: no start fits
constexpr int kExitGaveUp = 3;      // solve, generate: a state, time or memory limit came first
constexpr int kExitUsage = 64;      // the command line was malformed

// Runs the tool on its arguments (without the program name) and returns the exit status.
int run_levels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levels

// Parses the level tool's command line and runs the chosen subcommand.
#include "cli.h"

#include <cstdlib>
#include <sstream>

#include "analysis.h"
#include "check.h"
#include "convert.h"
#include "game_file.h"
#include "solver.h"
#include "source.h"

namespace levels {
namespace {

// What the program holds besides the solver's tables, in MiB, with room to spare: the code, the
// level and its push distances (measured at about 4 MiB).
constexpr long kProgramMegabytes = 16;

std::string usage_text() {
    const SolveLimits defaults;
    std::ostringstream seconds;
    seconds << defaults.max_seconds;
    return "usage: levels convert OUTFILE SOURCE...\n"
           "       levels check FILE\n"
           "       levels solve [--max-states N] [--max-seconds S] [--max-memory M] SOURCE\n"
           "       levels solve [--max-states N] [--max-seconds S] [--max-memory M] FILE LEVEL\n"
           "       levels --help\n"
           "\n"
           "convert  writes the game's level file OUTFILE from exactly ten sources in the\n"
           "         text notation ('#' wall, '@' man, '$' box, '.' target, space floor),\n"
           "         each centred on the 32x24 board (an odd spare column or row goes to\n"
           "         the right or the bottom).\n"
           "         Errors read FILE:LINE:COL: message; nothing is written when there is one.\n"
           "check    reads a level file in the game's format and reports every fault as\n"
           "         FILE: level N, row R, column C: message, with rows and columns counted\n"
           "         from 0 as the game counts them; a clean file prints one summary per level.\n"
           "solve    finds a solution with the fewest pushes for a source file, or for level\n"
           "         LEVEL (from 1) of a game level file, and prints it in the move notation\n"
           "         (u d l r walk, U D L R push) followed by its counts of moves and pushes.\n"
           "         It gives up after storing N positions, after S seconds, or before its\n"
           "         tables would hold more than M MiB (defaults: " +
           std::to_string(defaults.max_states) + " positions, " + seconds.str() + " seconds,\n" +
           "         " + std::to_string(defaults.max_megabytes) +
           " MiB); the whole program then stays below M + " + std::to_string(kProgramMegabytes) +
           " MiB of memory.\n"
           "\n"
           "exit status: 0 success, 1 a fault in the input, 2 no solution, 3 the solver gave up\n"
           "at its state, time or memory limit, 64 a malformed command line.\n";
}

int usage_error(const std::string& message, std::ostream& err) {
    err << "levels: " << message << "\n" << usage_text();
    return kExitUsage;
}

int run_convert(const std::vector<std::string>& args, std::ostream& err) {
    if (args.size() < 2) {
        return usage_error("convert needs OUTFILE and the level sources", err);
    }
    return convert(args[0], std::vector<std::string>(args.begin() + 1, args.end()), err);
}

int run_check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        return usage_error("check needs exactly one level file", err);
    }
    return check(args[0], out, err);
}

// The solve subcommand's command line: its limits and its one or two operands.
struct SolveArgs {
    SolveLimits limits;
    std::vector<std::string> operands;
};

// A whole number above 0 written in decimal digits only.
bool parse_count(const std::string& text, long& value) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::atol(text.c_str());
    return value > 0;
}

bool parse_seconds(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && value > 0;
}

// Reads the options and operands; returns an empty string or what is wrong with them.
std::string parse_solve(const std::vector<std::string>& args, SolveArgs& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size();
        if (args[i] == "--max-states") {
            if (!has_value || !parse_count(args[++i], parsed.limits.max_states)) {
                return "--max-states needs a whole number above 0";
            }
        } else if (args[i] == "--max-memory") {
            if (!has_value || !parse_count(args[++i], parsed.limits.max_megabytes)) {
                return "--max-memory needs a whole number of MiB above 0";
            }
        } else if (args[i] == "--max-seconds") {
            if (!has_value || !parse_seconds(args[++i], parsed.limits.max_seconds)) {
                return "--max-seconds needs a number above 0";
            }
        } else {
            parsed.operands.push_back(args[i]);
        }
    }
    if (parsed.operands.empty() || parsed.operands.size() > 2) {
        return "solve needs a level source, or a level file and a level number";
    }
    return "";
}

// The level named by the operands, or the errors that keep it from being read.
SourceLevel solve_input(const std::vector<std::string>& operands) {
    if (operands.size() == 1) {
        return read_source_file(operands[0]);
    }
    const std::string& path = operands[0];
    const GameFile file = read_game_file(path);
    SourceLevel level;
    long number = 0;
    if (!file.opened) {
        level.errors = file.errors;
    } else if (!parse_count(operands[1], number) ||
               number > static_cast<long>(file.levels.size())) {
        level.errors.push_back(path + ": no level " + operands[1] + ", the file has " +
                               std::to_string(file.levels.size()) + " complete levels");
    } else if (!file.readable[number - 1]) {
        level.errors.push_back(level_prefix(path, static_cast<int>(number)) +
                               ": has cells that cannot be read (see levels check)");
    } else {
        level.board = file.levels[number - 1];
    }
    return level;
}

int report_outcome(const SolveResult& result, const SolveArgs& args, std::ostream& out,
                   std::ostream& err) {
    const std::string gave_up =
        "solve: gave up after " + std::to_string(result.states) + " states: the ";
    switch (result.outcome) {
        case SolveOutcome::kSolved:
            out << result.moves << "\nmoves: " << result.moves.size()
                << " pushes: " << result.pushes << "\n";
            return 0;
        case SolveOutcome::kNoSolution:
            out << "no solution\n";
            return kExitNoSolution;
        case SolveOutcome::kStateLimit:
            err << gave_up << "state limit (--max-states " << args.limits.max_states
                << ") was reached\n";
            return kExitGaveUp;
        case SolveOutcome::kTimeLimit:
            err << gave_up << "time limit (--max-seconds " << args.limits.max_seconds
                << ") was reached\n";
            return kExitGaveUp;
        case SolveOutcome::kMemoryLimit:
            err << gave_up << "memory limit (--max-memory " << args.limits.max_megabytes
                << ") was reached\n";
            return kExitGaveUp;
    }
    return kExitGaveUp;
}

int run_solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SolveArgs parsed;
    const std::string problem = parse_solve(args, parsed);
    if (!problem.empty()) {
        return usage_error(problem, err);
    }
    SourceLevel level = solve_input(parsed.operands);
    const std::size_t men = cells_with(level.board, kMan).size();
    if (level.errors.empty() && men != 1) {
        level.errors.push_back(parsed.operands[0] + ": the level needs exactly one man, it has " +
                               std::to_string(men));
    }
    for (const std::string& error : level.errors) {
        err << error << "\n";
    }
    if (!level.errors.empty()) {
        return 1;
    }
    return report_outcome(solve(level.board, parsed.limits), parsed, out, err);
}

}  // namespace

int run_levels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return usage_error("no subcommand given", err);
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help") {
        out << usage_text();
        return 0;
    }
    if (command == "convert") {
        return run_convert(rest, err);
    }
    if (command == "check") {
        return run_check(rest, out, err);
    }
    if (command == "solve") {
        return run_solve(rest, out, err);
    }
    return usage_error("unknown subcommand '" + command + "'", err);
}

}  // namespace levels

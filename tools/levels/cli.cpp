// Parses the level tool's command line and runs the chosen subcommand.
#include "cli.h"

#include <cstdlib>
#include <sstream>

#include "analysis.h"
#include "check.h"
#include "convert.h"
#include "game_file.h"
#include "generator.h"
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
           "       levels generate [--boxes N] [--seed S] [--max-states N] [--max-seconds S]\n"
           "                       [--max-memory M] ROOM\n"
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
           "generate places boxes (as many as ROOM has targets, or N) and the man in ROOM, a\n"
           "         source of walls, floor and targets only, at the start farthest from solved\n"
           "         in pushes with no box and not the man on a target, proven by a search of\n"
           "         every position backwards from the solved ones. Of equally far starts it\n"
           "         keeps those whose solution turns most often to another box, and the seed\n"
           "         S (default 0) picks among them. It prints the level, a blank line, its\n"
           "         solution with the fewest pushes and 'moves: M pushes: P box changes: C'.\n"
           "         Its limits are solve's.\n"
           "\n"
           "exit status: 0 success, 1 a fault in the input, 2 no solution (generate: no start\n"
           "fits), 3 the search gave up at its state, time or memory limit, 64 a malformed\n"
           "command line.\n";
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

// Reads the limit option at args[i] and its value, stepping i over the value; true when
// args[i] is a limit option, with what is wrong with its value in problem.
bool parse_limit(const std::vector<std::string>& args, std::size_t& i, SolveLimits& limits,
                 std::string& problem) {
    const bool has_value = i + 1 < args.size();
    if (args[i] == "--max-states") {
        if (!has_value || !parse_count(args[++i], limits.max_states)) {
            problem = "--max-states needs a whole number above 0";
        }
    } else if (args[i] == "--max-memory") {
        if (!has_value || !parse_count(args[++i], limits.max_megabytes)) {
            problem = "--max-memory needs a whole number of MiB above 0";
        }
    } else if (args[i] == "--max-seconds") {
        if (!has_value || !parse_seconds(args[++i], limits.max_seconds)) {
            problem = "--max-seconds needs a number above 0";
        }
    } else {
        return false;
    }
    return true;
}

// Reads the options and operands; returns an empty string or what is wrong with them.
std::string parse_solve(const std::vector<std::string>& args, SolveArgs& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string problem;
        if (!parse_limit(args, i, parsed.limits, problem)) {
            parsed.operands.push_back(args[i]);
        } else if (!problem.empty()) {
            return problem;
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

// Says which limit stopped a search of the subcommand after storing some states.
int report_gave_up(const std::string& command, SolveOutcome outcome, long states,
                   const SolveLimits& limits, std::ostream& err) {
    err << command << ": gave up after " << states << " states: the ";
    if (outcome == SolveOutcome::kStateLimit) {
        err << "state limit (--max-states " << limits.max_states;
    } else if (outcome == SolveOutcome::kTimeLimit) {
        err << "time limit (--max-seconds " << limits.max_seconds;
    } else {
        err << "memory limit (--max-memory " << limits.max_megabytes;
    }
    err << ") was reached\n";
    return kExitGaveUp;
}

int report_outcome(const SolveResult& result, const SolveArgs& args, std::ostream& out,
                   std::ostream& err) {
    switch (result.outcome) {
        case SolveOutcome::kSolved:
            out << result.moves << "\nmoves: " << result.moves.size()
                << " pushes: " << result.pushes << "\n";
            return 0;
        case SolveOutcome::kNoSolution:
            out << "no solution\n";
            return kExitNoSolution;
        default:
            return report_gave_up("solve", result.outcome, result.states, args.limits, err);
    }
}

// Prints the errors of an input, one a line; true when there are any.
bool print_errors(const std::vector<std::string>& errors, std::ostream& err) {
    for (const std::string& error : errors) {
        err << error << "\n";
    }
    return !errors.empty();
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
    if (print_errors(level.errors, err)) {
        return 1;
    }
    return report_outcome(solve(level.board, parsed.limits), parsed, out, err);
}

// The generate subcommand's command line: its request and the room.
struct GenerateArgs {
    GenerateRequest request;
    std::string room;
};

// A whole number from 0 written in decimal digits only, within 64 bits.
bool parse_seed(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 19 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoull(text);
    return true;
}

std::string parse_generate(const std::vector<std::string>& args, GenerateArgs& parsed) {
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size();
        long boxes = 0;
        std::string problem;
        if (parse_limit(args, i, parsed.request.limits, problem)) {
            if (!problem.empty()) {
                return problem;
            }
        } else if (args[i] == "--boxes") {
            if (!has_value || !parse_count(args[++i], boxes)) {
                return "--boxes needs a whole number above 0";
            }
            parsed.request.boxes = static_cast<int>(boxes);
        } else if (args[i] == "--seed") {
            if (!has_value || !parse_seed(args[++i], parsed.request.seed)) {
                return "--seed needs a whole number from 0";
            }
        } else {
            operands.push_back(args[i]);
        }
    }
    if (operands.size() != 1) {
        return "generate needs exactly one room";
    }
    parsed.room = operands[0];
    return "";
}

int run_generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GenerateArgs parsed;
    const std::string problem = parse_generate(args, parsed);
    if (!problem.empty()) {
        return usage_error(problem, err);
    }
    SourceLevel room = read_source_file(parsed.room);
    if (room.errors.empty()) {
        const std::string fault = room_fault(room.board, parsed.request.boxes);
        if (!fault.empty()) {
            room.errors.push_back(parsed.room + ": " + fault);
        }
    }
    if (print_errors(room.errors, err)) {
        return 1;
    }
    const Generated made = generate(room.board, parsed.request);
    if (made.outcome == SolveOutcome::kNoSolution) {
        err << "generate: no start in the room keeps every box and the man off the targets\n";
        return kExitNoSolution;
    }
    if (made.outcome != SolveOutcome::kSolved) {
        return report_gave_up("generate", made.outcome, made.states, parsed.request.limits, err);
    }
    out << draw_level(made.level) << "\n"
        << made.moves << "\nmoves: " << made.moves.size() << " pushes: " << made.pushes
        << " box changes: " << made.box_changes << "\n";
    return 0;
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
    if (command == "generate") {
        return run_generate(rest, out, err);
    }
    return usage_error("unknown subcommand '" + command + "'", err);
}

}  // namespace levels

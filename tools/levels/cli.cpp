// Parses the level tool's command line and runs the chosen subcommand.
#include "cli.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "analysis.h"
#include "check.h"
#include "convert.h"
#include "evolver.h"
#include "figures.h"
#include "game_file.h"
#include "generator.h"
#include "solver.h"
#include "source.h"
#include "use.h"

namespace levels {
namespace {

// What the program holds besides the solver's tables, in MiB, with room to spare: the code, the
// level and its push distances (measured at about 4 MiB).
constexpr long kProgramMegabytes = 16;

// The tool's name as installed, in its usage and its messages.
constexpr char kProgram[] = "pellimar-levels";

std::string seconds_text(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// The forms of the command line, each after the tool's name.
constexpr const char* kSynopsis[] = {
    "convert OUTFILE SOURCE...",
    "check FILE",
    "solve [--max-states N] [--max-seconds S]\n"
    "                       [--max-memory M] FILE [LEVEL]",
    "generate [--boxes N] [--seed S] [--max-states N] [--max-seconds S]\n"
    "                       [--max-memory M] ROOM",
    "evolve [--boxes N] [--seed S] [--rounds R] [--mirror] [--min-pushes P]\n"
    "                       [--max-states N] [--max-seconds S] [--max-memory M] ROOM",
    "use COLLECTION [--from N]",
    "reset",
    "--help",
};

std::string synopsis_text() {
    std::string text;
    for (const char* form : kSynopsis) {
        text += (text.empty() ? "usage: " : "       ") + std::string(kProgram) + " " + form + "\n";
    }
    return text;
}

std::string usage_text() {
    const SolveLimits defaults;
    return synopsis_text() +
           "\n"
           "A source is a collection: levels drawn in the text notation ('#' wall,\n"
           "'@' man, '$' box, '.' target, '*' box on a target, '+' man on a target,\n"
           "space, '-' or '_' floor), separated by lines that draw nothing: blank\n"
           "lines, titles, 'Title: ...' and 'Author: ...' lines, comments starting\n"
           "with ';'. Its levels count from 1. Errors read\n"
           "FILE:LINE:COL: level N \"TITLE\": message.\n"
           "\n"
           "convert  writes the game's level file OUTFILE from the levels of the\n"
           "         sources, ten in all, each centred on the 32x24 board (an odd spare\n"
           "         column or row goes to the right or the bottom). The game's file has\n"
           "         one code per cell, so '*' and '+' are refused. Nothing is written\n"
           "         when there is an error.\n"
           "check    reads a collection (a file with a '#' in it) or a level file in\n"
           "         the game's format and reports every fault; in the game's format as\n"
           "         FILE: level N, row R, column C: message, with rows and columns\n"
           "         counted from 0 as the game counts them. A clean file prints one\n"
           "         summary per level.\n"
           "solve    finds a solution with the fewest pushes for the one level of a\n"
           "         source, or for level LEVEL (from 1) of a collection or of a game\n"
           "         level file, and prints it in the move notation (u d l r walk,\n"
           "         U D L R push) and 'moves: M pushes: P box lines: L box changes: C'.\n"
           "         A box line is a run of pushes of one box in one direction, a box\n"
           "         change a push of another box than the push before. Of the ways with\n"
           "         the fewest pushes to each position it keeps the one with the fewest\n"
           "         box lines it has met, then the fewest moves. It gives\n"
           "         up after storing N positions, after S seconds, or before its\n"
           "         tables would hold more than M MiB (defaults: " +
           std::to_string(defaults.max_states) + " positions,\n" + "         " +
           seconds_text(defaults.max_seconds) + " seconds, " +
           std::to_string(defaults.max_megabytes) +
           " MiB); the whole program then stays below M + " + std::to_string(kProgramMegabytes) +
           " MiB.\n"
           "generate places boxes (as many as ROOM has targets, or N) and the man in ROOM, a\n"
           "         source of walls, floor and targets only, at the start farthest from solved\n"
           "         in pushes with no box and not the man on a target, proven by a search of\n"
           "         every position backwards from the solved ones; each position's way takes\n"
           "         of the ways one push nearer the one with the fewest box lines found. Of\n"
           "         equally far starts it keeps those whose way takes the most box lines,\n"
           "         then the most box changes, and the seed S (default 0) picks among them.\n"
           "         It prints the level, a blank line, a solution with the fewest pushes (of\n"
           "         that way and the one solve finds, the one with fewer box lines) and\n"
           "         solve's figures line. Its limits are solve's.\n"
           "evolve   starts from ROOM, proven as generate proves it, and makes R rounds\n"
           "         (default " +
           std::to_string(EvolveRequest{}.rounds) +
           "): each changes the best room so far a little (a wall\n"
           "         beside the floor made floor, a floor cell made wall, or a target\n"
           "         moved), keeps it enclosed, in one piece and no larger than ROOM,\n"
           "         proves its farthest start and keeps it when it scores as high or\n"
           "         higher: box lines, then box changes, then pushes. With --mirror each\n"
           "         change is made on its mirror image across the room's middle column\n"
           "         too, so a symmetric room stays symmetric. With --min-pushes a room\n"
           "         whose level takes P pushes or more beats every room whose level does\n"
           "         not, and those climb on pushes first. The seed S decides\n"
           "         the changes; the same seed and rounds give the same level. S seconds\n"
           "         bound the whole run, N states and M MiB each search; a change whose\n"
           "         search passes them is dropped. It prints what generate prints for\n"
           "         the best room, and its progress on a terminal's standard error.\n"
           "         Rooms of 30 to 50 cells with 3 to 5 boxes take up to a tenth of a\n"
           "         second a round, 60 cells with 6 boxes a few seconds: a useful run\n"
           "         takes from a second to half an hour.\n"
           "use      writes the player's level file,\n"
           "         ${XDG_DATA_HOME:-$HOME/.local/share}/pellimar/" +
           LEVEL_FILE + ",\n" +
           "         from the first ten levels of COLLECTION from level N on (default 1)\n"
           "         that the game can play, skipping and naming the others: '*' or '+',\n"
           "         too large, faults check finds, or no solution as solve proves\n"
           "         within " +
           seconds_text(kUseLimits.max_seconds) +
           " seconds. It prints which level became which level of the game.\n"
           "         With fewer than ten it writes nothing. The launcher plays that file.\n"
           "reset    removes the player's level file: the game plays its shipped levels\n"
           "         again.\n"
           "\n"
           "exit status: 0 success, 1 a fault in the input or fewer than ten levels to\n"
           "use, 2 no solution (generate: no start fits), 3 the search gave up at its\n"
           "state, time or memory limit, 64 a malformed command line.\n";
}

int usage_error(const std::string& message, std::ostream& err) {
    err << kProgram << ": " << message << "\n" << usage_text();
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

// The level of a collection named by its number, or by nothing when it holds one level.
SourceLevel collection_level(const std::vector<std::string>& operands) {
    const std::string& path = operands[0];
    const Collection collection = read_collection_file(path);
    const long count = static_cast<long>(collection.levels.size());
    long number = 1;
    SourceLevel level;
    if (!collection.errors.empty()) {
        level.errors = collection.errors;
    } else if (operands.size() == 1 && count != 1) {
        level.errors.push_back(path + ": " + std::to_string(count) +
                               " levels: name one by its number, from 1");
    } else if (operands.size() == 2 && (!parse_count(operands[1], number) || number > count)) {
        level.errors.push_back(path + ": no level " + operands[1] + ", the file has " +
                               std::to_string(count) + " levels");
    } else {
        level = collection.levels[number - 1];
    }
    return level;
}

// The level of a game level file named by its number.
SourceLevel game_file_level(const std::string& path, const std::string& operand) {
    const GameFile file = read_game_file(path);
    SourceLevel level;
    long number = 0;
    if (!file.opened) {
        level.errors = file.errors;
    } else if (!parse_count(operand, number) || number > static_cast<long>(file.levels.size())) {
        level.errors.push_back(path + ": no level " + operand + ", the file has " +
                               std::to_string(file.levels.size()) + " complete levels");
    } else if (!file.readable[number - 1]) {
        level.errors.push_back(level_prefix(path, static_cast<int>(number)) +
                               ": has cells that cannot be read (see " + kProgram + " check)");
    } else {
        level.board = file.levels[number - 1];
    }
    return level;
}

// The level named by the operands, or the errors that keep it from being read: a lone file is
// a source, a file and a number a level of a collection or of a game level file.
SourceLevel solve_input(const std::vector<std::string>& operands) {
    if (operands.size() == 2 && !holds_drawing(operands[0])) {
        return game_file_level(operands[0], operands[1]);
    }
    return collection_level(operands);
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

int report_outcome(const Board& level, const SolveResult& result, const SolveArgs& args,
                   std::ostream& out, std::ostream& err) {
    switch (result.outcome) {
        case SolveOutcome::kSolved:
            out << result.moves << "\n" << figures_line(level, result.moves) << "\n";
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
    return report_outcome(level.board, solve(level.board, parsed.limits), parsed, out, err);
}

// The command line of generate or evolve: the request, the rounds and the mirroring (evolve's
// only) and the room.
struct GenerateArgs {
    GenerateRequest request;
    long rounds = EvolveRequest{}.rounds;
    bool mirror = false;
    long min_pushes = 0;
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

// Reads the options and the room of generate, or of evolve when `command` names it.
std::string parse_generate(const std::string& command, const std::vector<std::string>& args,
                           GenerateArgs& parsed) {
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
        } else if (args[i] == "--min-pushes" && command == "evolve") {
            if (!has_value || !parse_count(args[++i], parsed.min_pushes)) {
                return "--min-pushes needs a whole number above 0";
            }
        } else if (args[i] == "--mirror" && command == "evolve") {
            parsed.mirror = true;
        } else if (args[i] == "--rounds" && command == "evolve") {
            if (!has_value || !parse_count(args[++i], parsed.rounds)) {
                return "--rounds needs a whole number above 0";
            }
        } else {
            operands.push_back(args[i]);
        }
    }
    if (operands.size() != 1) {
        return command + " needs exactly one room";
    }
    parsed.room = operands[0];
    return "";
}

// The room named on the command line, or the errors that keep it from being used.
SourceLevel room_input(const GenerateArgs& parsed) {
    SourceLevel room = collection_level({parsed.room});
    if (room.errors.empty()) {
        const std::string fault = room_fault(room.board, parsed.request.boxes);
        if (!fault.empty()) {
            room.errors.push_back(parsed.room + ": " + fault);
        }
    }
    return room;
}

// Prints a level that generate or evolve made, or says why there is none.
int report_made(const std::string& command, const Generated& made, const SolveLimits& limits,
                std::ostream& out, std::ostream& err) {
    if (made.outcome == SolveOutcome::kNoSolution) {
        err << command << ": no start in the room keeps every box and the man off the targets\n";
        return kExitNoSolution;
    }
    if (made.outcome != SolveOutcome::kSolved) {
        return report_gave_up(command, made.outcome, made.states, limits, err);
    }
    out << draw_level(made.level) << "\n"
        << made.moves << "\n"
        << figures_line(made.level, made.moves) << "\n";
    return 0;
}

int run_generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GenerateArgs parsed;
    const std::string problem = parse_generate("generate", args, parsed);
    if (!problem.empty()) {
        return usage_error(problem, err);
    }
    const SourceLevel room = room_input(parsed);
    if (print_errors(room.errors, err)) {
        return 1;
    }
    return report_made("generate", generate(room.board, parsed.request), parsed.request.limits, out,
                       err);
}

// True when err is the standard error and that is a terminal, where evolve shows its progress.
bool on_terminal(const std::ostream& err) {
    return &err == &std::cerr && isatty(STDERR_FILENO) != 0;
}

// Writes evolve's progress over one line of a terminal; nothing when err is no terminal.
EvolveProgress progress_on(std::ostream& err, long rounds) {
    if (!on_terminal(err)) {
        return [](long, const Generated&) {};
    }
    return [&err, rounds](long round, const Generated& best) {
        err << "\revolve: round " << round << " of " << rounds << ", best: box lines "
            << best.box_lines << ", box changes " << best.box_changes << ", pushes " << best.pushes
            << std::flush;
    };
}

int run_evolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GenerateArgs parsed;
    const std::string problem = parse_generate("evolve", args, parsed);
    if (!problem.empty()) {
        return usage_error(problem, err);
    }
    const SourceLevel room = room_input(parsed);
    if (print_errors(room.errors, err)) {
        return 1;
    }
    const EvolveRequest request{parsed.request, parsed.rounds, parsed.mirror,
                                static_cast<int>(parsed.min_pushes)};
    const Evolved evolved = evolve(room.board, request, progress_on(err, parsed.rounds));
    if (on_terminal(err) && evolved.rounds > 0) {
        err << "\n";
    }
    if (evolved.made.outcome == SolveOutcome::kSolved &&
        evolved.ended == SolveOutcome::kTimeLimit) {
        err << "evolve: the time limit (--max-seconds " << parsed.request.limits.max_seconds
            << ") ended it after " << evolved.rounds << " of " << parsed.rounds
            << " rounds, with the best room so far\n";
    }
    return report_made("evolve", evolved.made, parsed.request.limits, out, err);
}

int run_use(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> operands;
    long from = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--from") {
            if (i + 1 == args.size() || !parse_count(args[++i], from)) {
                return usage_error("--from needs a level number from 1", err);
            }
        } else {
            operands.push_back(args[i]);
        }
    }
    if (operands.size() != 1) {
        return usage_error("use needs exactly one collection", err);
    }
    return use(operands[0], from, out, err);
}

int run_reset(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        return usage_error("reset takes no operands", err);
    }
    return reset(out, err);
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
    if (command == "evolve") {
        return run_evolve(rest, out, err);
    }
    if (command == "use") {
        return run_use(rest, out, err);
    }
    if (command == "reset") {
        return run_reset(rest, out, err);
    }
    return usage_error("unknown subcommand '" + command + "'", err);
}

}  // namespace levels

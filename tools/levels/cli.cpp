// Parses the level tool's command line and runs the chosen subcommand.
#include "cli.h"

#include "check.h"
#include "convert.h"

namespace levels {
namespace {

constexpr const char* kUsage =
    "usage: levels convert OUTFILE SOURCE...\n"
    "       levels check FILE\n"
    "       levels solve [--max-states N] [--max-seconds S] SOURCE\n"
    "       levels solve [--max-states N] [--max-seconds S] FILE LEVEL\n"
    "       levels --help\n"
    "\n"
    "convert  writes the game's level file OUTFILE from exactly ten sources in the text\n"
    "         notation ('#' wall, '@' man, '$' box, '.' target, space floor), each centred on\n"
    "         the 32x24 board (an odd spare column or row goes to the right or the bottom).\n"
    "         Errors read FILE:LINE:COL: message; nothing is written when there is one.\n"
    "check    reads a level file in the game's format and reports every fault as\n"
    "         FILE: level N, row R, column C: message, with rows and columns counted\n"
    "         from 0 as the game counts them; a clean file prints one summary per level.\n"
    "solve    finds a solution with the fewest pushes for a source file, or for level\n"
    "         LEVEL (from 1) of a game level file, and prints it in the move notation\n"
    "         (u d l r walk, U D L R push) followed by its counts of moves and pushes.\n"
    "\n"
    "exit status: 0 success, 1 a fault in the input, 2 no solution, 3 the solver gave up\n"
    "at its state or time limit, 64 a malformed command line.\n";

int usage_error(const std::string& message, std::ostream& err) {
    err << "levels: " << message << "\n" << kUsage;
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

}  // namespace

int run_levels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return usage_error("no subcommand given", err);
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help") {
        out << kUsage;
        return 0;
    }
    if (command == "convert") {
        return run_convert(rest, err);
    }
    if (command == "check") {
        return run_check(rest, out, err);
    }
    return usage_error("unknown subcommand '" + command + "'", err);
}

}  // namespace levels

// Solves the level named on the command line and prints its solution and figures.
#include "solve.h"

#include "arguments.h"
#include "ideas.h"
#include "named_level.h"
#include "validation.h"

namespace levels {
namespace {

// What the program holds besides the solver's tables, in MiB, with room to spare: the code, the
// level and its push distances (measured at about 4 MiB).
constexpr long kProgramMegabytes = 16;

// Turns a search result into output and an exit status. A solution goes to out with its figures
// and status 0. A level with no solution prints "no solution" and returns kExitNoSolution. Every
// other outcome is passed to report_gave_up, which reports it on err as a limit.
int report_outcome(const Board& level, const SolveResult& result, const SolveLimits& limits,
                   std::ostream& out, std::ostream& err) {
    switch (result.outcome) {
        case SolveOutcome::kSolved:
            out << solution_lines(level, result.moves, limits);
            return 0;
        case SolveOutcome::kNoSolution:
            out << "no solution\n";
            return kExitNoSolution;
        default:
            // report_gave_up names the state or time limit by the outcome and treats any remaining
            // outcome as the memory limit.
            return report_gave_up("solve", result.outcome, result.states, limits, err);
    }
}

// A level with faults of its own gets them; one that reads gets those of check's faults that
// keep it from being won, placed as check places them.
int run_solve(const Invocation& call, std::ostream& out, std::ostream& err) {
    // named_level picks the level from the one or two operands the subcommand accepts: a source
    // alone, or a file and a level number.
    const SourceLevel level = named_level(call.operands);
    // The first operand is always the file, so faults are placed against that path.
    const std::string& path = call.operands[0];
    const Validation validation = validate(level, Purpose::kSolve);
    // When print_faults reports faults, no search is run and the status is 1.
    if (print_faults(validation.faults, path, err)) {
        return 1;
    }
    // The limits are taken once and passed to both the search and the report, so a gave-up message
    // names the same values the search used.
    const SolveLimits& limits = call.settings.evolve.generate.limits;
    // Passing true asks the solver to build the move string that solution_lines prints.
    return report_outcome(level.board, solve(validation.census, limits, true), limits, out, err);
}

std::string solve_help() {
    // A default-built SolveLimits supplies the numbers in the help, so the text follows any change
    // to the defaults.
    const SolveLimits defaults;
    return "finds a solution with the fewest pushes for the one level of a\n"
           "source, or for level LEVEL (from 1) of a collection or of a game\n"
           "level file, and prints it in the move notation (u d l r walk,\n"
           "U D L R push) and 'moves: M pushes: P box lines: L box changes: C'.\n"
           "A box line is a run of pushes of one box in one direction, a box\n"
           "change a push of another box than the push before. Of the ways with\n"
           "the fewest pushes to each position it keeps the one with the fewest\n"
           "box lines it has met, then the fewest moves. A second search,\n"
           "whose position is also the last box pushed, proves the fewest box\n"
           "changes among the solutions with the fewest pushes, and prints\n"
           "one that makes them; a third line gives 'dead floor: D of R cells\n"
           "(S %) repeated work: X of P pushes (T %) fewest box changes: F\n"
           "(proven in N positions) difficulty: Q' (see FIGURES OF IDEAS in\n"
           "the manual page), F reading 'F to K (the search gave up after N\n"
           "positions)' at a limit. It gives up after storing N positions,\n"
           "after S seconds, or before its tables would hold more than M MiB\n"
           "(defaults: " +
           std::to_string(defaults.max_states) + " positions, " +
           seconds_text(defaults.max_seconds) + " seconds, " +
           std::to_string(defaults.max_megabytes) +
           " MiB);\nthe whole program then stays below M + " + std::to_string(kProgramMegabytes) +
           " MiB.\n";
}

}  // namespace

int report_gave_up(const std::string& command, SolveOutcome outcome, long states,
                   const SolveLimits& limits, std::ostream& err) {
    // For example, a time-limit stop with max_seconds 10 ends the message with "the time limit
    // (--max-seconds 10) was reached".
    err << command << ": gave up after " << counted(states, "state") << ": the ";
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

// The row gives the name, its three limit options, the operand synopsis, one to two operands, the
// message for a wrong operand count, the help builder and the runner.
Subcommand solve_command() {
    return {"solve",
            {"--max-states", "--max-seconds", "--max-memory"},
            "FILE [LEVEL]",
            1,
            2,
            "needs a level source, or a level file and a level number",
            solve_help,
            run_solve};
}

}  // namespace levels

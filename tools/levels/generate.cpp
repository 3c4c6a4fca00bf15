// Generates a level in the room named on the command line and prints it with its solution.
#include "generate.h"

#include "ideas.h"
#include "named_level.h"
#include "notation.h"
#include "solve.h"

namespace levels {
namespace {

int run_generate(const Invocation& call, std::ostream& out, std::ostream& err) {
    const SourceLevel room = room_input(call);
    // The operand, which is the room's file, names the list in its "and N more errors" line. Any
    // printed fault ends the command with status 1 before the search runs.
    if (print_faults(room.faults, call.operands[0], err)) {
        return 1;
    }
    const GenerateRequest& request = call.settings.evolve.generate;
    return report_made("generate", generate(room.board, request), request.limits, out, err);
}

std::string generate_help() {
    return "places boxes (as many as ROOM has targets, or N) and the man in\n"
           "ROOM, a source of walls, floor and targets only (or its level LEVEL),\n"
           "at the start farthest from solved in pushes with no box and not the\n"
           "man on a target, proven by a search of every position backwards from\n"
           "the solved ones; each position's way takes of the ways one push\n"
           "nearer the one with the fewest box lines found. Of equally far starts\n"
           "it keeps those whose way takes the most box lines, then the most box\n"
           "changes, and the seed S (default 0) picks among them. It prints the\n"
           "level, a blank line, a solution with the fewest pushes (of that way\n"
           "and the one solve finds, the one with fewer box lines, or one with\n"
           "the fewest box changes when that has fewer) and solve's two figures\n"
           "lines. Its limits are solve's.\n";
}

}  // namespace

SourceLevel room_input(const Invocation& call) {
    SourceLevel room = named_level(call.operands);
    Fault fault;
    // The room is checked only once named_level has found no fault, so a board that could not be
    // read is never judged as a room.
    if (!any(room.faults) && room_fault(room.board, call.settings.evolve.generate.boxes, fault)) {
        // room_fault sets only the kind and numbers, so the place is reset to the file alone. The
        // message then prints as "FILE: " and its text, with no line or level.
        fault.place = Place{};
        fault.place.file = call.operands[0];
        room.faults.listed.push_back(fault);
    }
    return room;
}

int report_made(const std::string& command, const Generated& made, const SolveLimits& limits,
                std::ostream& out, std::ostream& err) {
    // In generate, kNoSolution means no position the search met fits the game's file, so it gets
    // its own message and exit status.
    if (made.outcome == SolveOutcome::kNoSolution) {
        err << command << ": no start in the room keeps every box and the man off the targets\n";
        return kExitNoSolution;
    }
    if (made.outcome != SolveOutcome::kSolved) {
        // For generate, the outcomes left here are the search's state, memory and time limits.
        return report_gave_up(command, made.outcome, made.states, limits, err);
    }
    // The solution lines are made under the same limits that bounded the search.
    out << draw_level(made.level) << "\n" << solution_lines(made.level, made.moves, limits);
    return 0;
}

Subcommand generate_command() {
    return {"generate",
            {"--boxes", "--seed", "--max-states", "--max-seconds", "--max-memory"},
            "ROOM [LEVEL]",
            1,
            2,
            "needs a room, or a file of rooms and a level number",
            generate_help,
            run_generate};
}

}  // namespace levels

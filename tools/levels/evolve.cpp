// Evolves the room named on the command line, shows its progress on a terminal and prints the
// best level.
#include "evolve.h"

#include <unistd.h>

#include <iostream>

#include "arguments.h"
#include "generate.h"
#include "named_level.h"
#include "validation.h"

namespace levels {
namespace {

// True when err is the standard error and that is a terminal, where evolve shows its progress.
bool on_terminal(const std::ostream& err) {
    // The stream's address is compared, so a stream that only writes to the same place as
    // std::cerr counts as no terminal. Progress is drawn only when both checks hold.
    return &err == &std::cerr && isatty(STDERR_FILENO) != 0;
}

// Writes evolve's progress over one line of a terminal; nothing when err is no terminal.
EvolveProgress progress_on(std::ostream& err, long rounds) {
    // Without a terminal this returns a callback that does nothing, so evolve can call progress
    // every round without checking first.
    if (!on_terminal(err)) {
        return [](long, const Generated&) {};
    }
    // err is captured by reference, so the callback must not outlive the stream, while rounds is
    // copied. The leading carriage return redraws the same line each round, which is why
    // run_evolve later ends that line with a newline.
    return [&err, rounds](long round, const Generated& best) {
        err << "\revolve: round " << round << " of " << rounds << ", best: box lines "
            << best.box_lines << ", box changes " << best.box_changes << ", pushes " << best.pushes
            << std::flush;
    };
}

// The start of the trials named on the command line, with the faults that keep it from being
// used: a level that the game's file holds (no box and not the man on a target) and that solve
// takes.
SourceLevel start_input(const Invocation& call) {
    SourceLevel start = named_level(call.operands);
    // The store check comes first, and the solve check runs only when the store check finds
    // nothing. The faults reported therefore come from the first check that fails, never from
    // both.
    start.faults = validate(start, Purpose::kStore).faults;
    if (!any(start.faults)) {
        start.faults = validate(start, Purpose::kSolve).faults;
    }
    return start;
}

int run_evolve(const Invocation& call, std::ostream& out, std::ostream& err) {
    const EvolveRequest& request = call.settings.evolve;
    // With --anneal the operand must be a whole start with its boxes and man placed, checked by
    // start_input. Otherwise room_input reads a room alone.
    const SourceLevel room = request.anneal ? start_input(call) : room_input(call);
    // When print_faults reports faults, the run stops with exit code 1 before any search is made.
    if (print_faults(room.faults, call.operands[0], err)) {
        return 1;
    }
    const SolveLimits& limits = request.generate.limits;
    const Evolved evolved = evolve(room.board, request, progress_on(err, request.rounds));
    // The newline closes the progress line only when one was drawn: on a terminal, and after at
    // least one round.
    if (on_terminal(err) && evolved.rounds > 0) {
        err << "\n";
    }
    // When time runs out after the starting room was solved, the best room so far is still
    // reported, with this notice. If the starting room's own search failed, made is not solved, so
    // report_made handles that case alone.
    if (evolved.made.outcome == SolveOutcome::kSolved &&
        evolved.ended == SolveOutcome::kTimeLimit) {
        err << "evolve: the time limit (--max-seconds " << limits.max_seconds << ") ended it after "
            << evolved.rounds << " of " << request.rounds << " rounds, with the best room so far\n";
    }
    // anneal replaces made only with a solved trial, so kNoSolution here can only come from
    // solving the start itself. It gets its own exit code instead of report_made's output.
    if (request.anneal && evolved.made.outcome == SolveOutcome::kNoSolution) {
        err << "evolve: the start of the trials has no solution\n";
        return kExitNoSolution;
    }
    return report_made("evolve", evolved.made, limits, out, err);
}

// The defaults shown are read from a default-constructed EvolveRequest (300 rounds, temperature
// 2.0), so the text follows the struct if those defaults change.
std::string evolve_help() {
    return "starts from ROOM (or its level LEVEL), proven as generate proves it,\n"
           "and makes R rounds (default " +
           std::to_string(EvolveRequest{}.rounds) +
           "): each changes the best room so far a\n"
           "little (a wall beside the floor made floor, a floor cell made wall,\n"
           "or a target moved), keeps it enclosed, in one piece and no larger\n"
           "than ROOM, proves its farthest start and keeps it when it scores as\n"
           "high or higher: box lines, then box changes, then pushes. With\n"
           "--mirror each change is made on its mirror image across the room's\n"
           "middle column too, so a symmetric room stays symmetric. With\n"
           "--min-pushes a room whose level takes P pushes or more beats every\n"
           "room whose level does not, and those climb on pushes first. With\n"
           "--max-tunnel a room whose solution makes T or fewer of every hundred\n"
           "pushes along a tunnel (onto a cell between two walls across its way)\n"
           "beats every room whose solution makes more. The seed\n"
           "S decides the changes; the same seed and rounds give the same level.\n"
           "S seconds bound the whole run, N states and M MiB each search; a\n"
           "change whose search passes them is dropped. It prints what generate\n"
           "prints for the best room, and its progress on a terminal's standard\n"
           "error. Rooms of 30 to 50 cells with 3 to 5 boxes take up to a tenth\n"
           "of a second a round, 60 cells with 6 boxes a few seconds: a useful\n"
           "run takes from a second to half an hour.\n"
           "With --anneal ROOM is a start (boxes and man placed, none on a\n"
           "target) and each round is a trial judged by solve: one or two changes\n"
           "to the level last kept (a box or the man moved, a target moved, a\n"
           "cell beside the floor made floor or a floor cell made wall, each\n"
           "mirrored with --mirror), scored by its difficulty less its shares of\n"
           "dead floor and repeated work (four times more beyond a tenth of the\n"
           "cells and a quarter of the pushes), kept when it scores no lower, or\n"
           "else with the chance e^(loss/t), t falling from T (default " +
           seconds_text(EvolveRequest{}.temperature) +
           ") to 0\n"
           "over the rounds; it prints the best level met and its solution.\n";
}

}  // namespace

Subcommand evolve_command() {
    // The options listed here are the only ones evolve accepts. The 1 and 2 that follow match the
    // usage ROOM [LEVEL], which takes one operand or two.
    return {"evolve",
            {"--boxes", "--seed", "--rounds", "--mirror", "--min-pushes", "--max-tunnel",
             "--anneal", "--temperature", "--max-states", "--max-seconds", "--max-memory"},
            "ROOM [LEVEL]",
            1,
            2,
            "needs a room, or a file of rooms and a level number",
            evolve_help,
            run_evolve};
}

}  // namespace levels

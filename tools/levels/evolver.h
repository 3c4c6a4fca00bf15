// The room evolver: changes a drawn room a little at a time and keeps the rooms whose farthest
// start takes the most deciding.
#pragma once

#include <functional>
#include <string>

#include "board.h"
#include "generator.h"
#include "ideas.h"

namespace levels {

// What to evolve: the boxes and the seed as generate takes them, the rounds to make, whether
// every change is made on the cell's mirror image across the room's middle column too, the least
// pushes wanted, the most pushes along tunnels a candidate's solution may make in every hundred,
// whether the room is a start for the trials of annealing instead, and their temperature at the
// first round; and the limits: the time is the whole run's, the states and the memory each
// candidate's search's.
struct EvolveRequest {
    GenerateRequest generate;
    long rounds = 300;
    bool mirror = false;
    int min_pushes = 0;
    int max_tunnel_percent = 100;
    bool anneal = false;
    double temperature = 2.0;
};

// How good a room is: the box lines, box changes and pushes of its farthest start's solution,
// compared in that order; below the least pushes asked for, the pushes first, and any room with
// that many above every room without; and any room whose solution keeps within the share of
// tunnel pushes above every room whose solution does not.
struct EvolveScore {
    bool within_tunnels = true;
    bool long_enough = true;
    int lines = -1;
    int changes = -1;
    int pushes = -1;
};

bool operator<(const EvolveScore& a, const EvolveScore& b);

EvolveScore score_of(const Generated& made, const EvolveRequest& request);

// The best level found (made.outcome kSolved), or why there is none (the drawn room's own
// search failed: no start, or a limit); the rounds made, and what ended the run: kSolved when
// every round was made, kTimeLimit when the time ran out first.
struct Evolved {
    Generated made;
    long rounds = 0;
    SolveOutcome ended = SolveOutcome::kSolved;
};

// Called after each round with its number and the best level so far.
using EvolveProgress = std::function<void(long round, const Generated& best)>;

// Starts from the room, proven as generate proves it, and makes each round one candidate from
// the best room so far: a wall beside the floor made floor, a floor cell made wall, or a target
// moved onto floor, each mirrored when asked. A candidate counts when it stays enclosed and in
// one piece, holds no more floor and no other number of targets than the drawn room, and its
// search finishes; it replaces the best
// when it scores as high or higher. The seed decides the changes and generate's choices alike.
// With anneal asked, the room is a start and the run is anneal's, scored by idea_score.
Evolved evolve(const Board& room, const EvolveRequest& request, const EvolveProgress& progress);

// How good a trial's level is, from the level and its push-optimal solution: higher is better.
using TrialScore = std::function<double(const Board& level, const std::string& moves)>;

// The most dead floor, in every hundred reachable cells, and the most repeated work, in every
// hundred pushes, that the trials' score lets pass at a small cost; a share beyond costs much more.
constexpr int kFewDeadPercent = 10;
constexpr int kFewRepeatedPercent = 25;

// The score of --anneal's trials by a level's ideas: its difficulty figure, less its share for the
// shares of dead floor and of repeated work, and for each share beyond the few above four times
// as much.
double idea_score(const Ideas& ideas);

// Trials from a start (a level with its boxes and man, none of them on a target): each round
// makes one or two changes to the level last kept, each a box or the man moved onto another free
// cell, a target (with its mirror image when mirrored) moved onto empty floor, or a cell (and its
// mirror image) beside the floor made floor or an empty floor cell made wall. A trial counts when
// the room stays enclosed, in one piece and no larger than the start's, and the solver proves it
// within the limits (its states and memory, the run's time left) with at most the share of
// tunnel pushes. It is kept when it scores no lower than the level last kept, or else with the
// chance e^(loss / t), t falling from the temperature at the first round to 0 after the last,
// so that worse trials are kept less often as the run goes on; the best level met is the answer
// (a start beyond the share of tunnel pushes is the answer only when no trial keeps within it).
// The seed decides the changes and the chances, so the same seed and rounds give the same level.
Evolved anneal(const Board& start, const EvolveRequest& request, const TrialScore& score,
               const EvolveProgress& progress);

}  // namespace levels

// Replaying a solution in the move notation under the game's move rules.
#pragma once

#include <string>
#include <vector>

#include "board.h"

namespace levels {

// One push of a solution: the box's cell before and after it.
struct Push {
    int from;
    int to;
};

// How far a replay got: the moves made, the pushes among them and each box's cells in them,
// whether every box ended on a target, and what stopped it early (empty when every move was
// made).
struct ReplayResult {
    int moves = 0;
    int pushes = 0;
    std::vector<Push> box_pushes;
    bool won = false;
    std::string error;
};

// Plays the moves from the level's start: a walk letter must step onto a free cell, a push
// letter must move a box onto a free cell beyond it, as the game allows.
ReplayResult replay(const Board& board, const std::string& moves);

}  // namespace levels

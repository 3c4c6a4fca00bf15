// Plays moves on a level by the game's rules: one cell per step, one box per push, no pulls.
#include "replay.h"

#include <algorithm>

#include "analysis.h"

namespace levels {
namespace {

// A letter matches a direction by either its walk letter or its push letter; nullptr means the
// letter is no move at all.
const Direction* direction_of(char letter) {
    const auto found =
        std::find_if(kDirections.begin(), kDirections.end(),
                     [&](const Direction& d) { return d.walk == letter || d.push == letter; });
    return found == kDirections.end() ? nullptr : &*found;
}

// Makes one move on the grids; returns what is wrong with it, or an empty string.
std::string make_move(const Walls& walls, std::vector<bool>& boxes, int& man, char letter,
                      std::vector<Push>& pushes) {
    const Direction* direction = direction_of(letter);
    if (direction == nullptr) {
        return std::string("'") + letter + "' is no move";
    }
    const int ahead = neighbour(man, *direction);
    if (!is_open(walls, ahead)) {
        return "walks into a wall";
    }
    // The letter alone decides whether a box must be ahead: a push letter with an empty cell
    // ahead, or a walk letter with a box ahead, is refused by the next check.
    const bool push = letter == direction->push;
    if (boxes[ahead] != push) {
        return push ? "pushes no box" : "walks into a box";
    }
    if (push) {
        const int beyond = neighbour(ahead, *direction);
        // The cell beyond must be open and free of any box, since only one box moves per push.
        if (!is_open(walls, beyond) || boxes[beyond]) {
            return "pushes a box that cannot move";
        }
        boxes[ahead] = false;
        boxes[beyond] = true;
        pushes.push_back({ahead, beyond});
    }
    man = ahead;
    return "";
}

}  // namespace

ReplayResult replay(const Board& board, const std::string& moves) {
    ReplayResult result;
    const Census census = census_of(board);
    const Walls& walls = census.walls;
    std::vector<bool> boxes(kCells, false);
    for (int box : census.boxes) {
        boxes[box] = true;
    }
    // With no man, no move is tried, so moves stays 0.
    if (census.men.count == 0) {
        result.error = "the level has no man";
        return result;
    }
    int man = last_cell(census.men);
    for (char letter : moves) {
        result.error = make_move(walls, boxes, man, letter, result.box_pushes);
        if (!result.error.empty()) {
            // Moves are numbered from 1: if the third move fails, the error reads "move 3: ...",
            // moves stays 2, and pushes counts only the pushes made before it.
            result.error = "move " + std::to_string(result.moves + 1) + ": " + result.error;
            return result;
        }
        ++result.moves;
        result.pushes = static_cast<int>(result.box_pushes.size());
    }
    std::vector<bool> targets(kCells, false);
    for (int target : census.targets) {
        targets[target] = true;
    }
    result.won = true;
    // The level is won when no box stands off a target; spare targets do not matter, and a level
    // with no boxes counts as won.
    for (int cell = 0; cell < kCells; ++cell) {
        result.won = result.won && (!boxes[cell] || targets[cell]);
    }
    return result;
}

}  // namespace levels

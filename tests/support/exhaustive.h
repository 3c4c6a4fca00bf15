// An exhaustive search of a level's pushes, written apart from the solver to check its answers.
#pragma once

#include <cstddef>

#include "board.h"

constexpr int PUSHES_UNKNOWN = -2;  // the search reached its bound first
constexpr int NO_PUSHES_WIN = -1;   // every position was tried and none is won

// The fewest pushes that put every box on a target, found breadth first over every push from
// every position (the boxes and the man's area), the man starting at the last man cell; or
// NO_PUSHES_WIN, or PUSHES_UNKNOWN once more than max_positions positions were met.
int fewest_pushes(const levels::Board& board, std::size_t max_positions);

// The fewest box changes (pushes of another box than the push before) of the solutions with the
// fewest pushes, found breadth first a layer of pushes at a time, each position with every last
// box pushed that reaches it in the layer where it is first met; or NO_PUSHES_WIN, or
// PUSHES_UNKNOWN once more than max_positions positions were met.
int fewest_changes(const levels::Board& board, std::size_t max_positions);

// The in-process check of what the screen shows against the drawing oracle.
#pragma once

#include <gtest/gtest.h>

// Success when the screen shows the game's board as the oracle draws it from the board's text
// form and the pictures of the game folder: the floor, walls, targets and boxes, and the man over
// his floor or target with one of his pictures (which one, the move tests say).
::testing::AssertionResult screen_shows_board();

// Sizes and places of the game's pictures, as the game draws them in its 1024x768 window: the
// game's own names (the window, the cell, the menu's buttons, the instructions and their prompt),
// and the places that only the pictures have.
#pragma once

#include "menu/instr.h"
#include "menu/menu.h"
#include "play/facts.h"
#include "shell/window.h"

// The menu title stays above this row, clear of the buttons.
constexpr int kTitleLimitY = 260;

// The size of the instructions picture, in window pixels.
constexpr int kInstrW = WINDOW_WIDTH - 2 * INSTR_X;
constexpr int kInstrH = WINDOW_HEIGHT - 2 * INSTR_Y;

// The band of the instructions picture, in its own pixels, that the prompt is written over: it
// stays light paper so that the dark grey prompt reads well.
constexpr int kPromptBandLeft = 40;
constexpr int kPromptBandRight = 700;
constexpr int kPromptBandTop = 10;
constexpr int kPromptBandBottom = 60;

// Sizes and places of the game's pictures, as the game draws them in its 1024x768 window.
#pragma once

#include "menu/instr.h"
#include "menu/menu.h"
#include "play/board.h"
#include "shell/window.h"

constexpr int kCell = CELL_SIZE;
constexpr int kWindowW = WINDOW_WIDTH;
constexpr int kWindowH = WINDOW_HEIGHT;

// The three menu buttons, stacked at one column.
constexpr int kButtonX = BUTON_X;
constexpr int kButtonW = BUTON_W;
constexpr int kButtonH = BUTON_H;
constexpr int kStartY = BUTON_START_Y;
constexpr int kInstructionsY = BUTON_INSTRUCTIUNI_Y;
constexpr int kExitY = BUTON_IESI_Y;

// The menu title stays above this row, clear of the buttons.
constexpr int kTitleLimitY = 260;

// The instructions picture and the one-line prompt the game draws over it, in window pixels.
constexpr int kInstrX = INSTR_X;
constexpr int kInstrY = INSTR_Y;
constexpr int kInstrW = kWindowW - 2 * kInstrX;
constexpr int kInstrH = kWindowH - 2 * kInstrY;
constexpr int kPromptX = PROMPT_X;
constexpr int kPromptY = PROMPT_Y;

// The band of the instructions picture, in its own pixels, that the prompt is written over: it
// stays light paper so that the dark grey prompt reads well.
constexpr int kPromptBandLeft = 40;
constexpr int kPromptBandRight = 700;
constexpr int kPromptBandTop = 10;
constexpr int kPromptBandBottom = 60;

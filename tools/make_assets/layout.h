// Sizes and places of the game's pictures, as the game draws them in its 1024x768 window.
#pragma once

constexpr int kCell = 32;
constexpr int kWindowW = 1024;
constexpr int kWindowH = 768;

// The three menu buttons, stacked at one column.
constexpr int kButtonX = 412;
constexpr int kButtonW = 200;
constexpr int kButtonH = 50;
constexpr int kStartY = 300;
constexpr int kInstructionsY = 400;
constexpr int kExitY = 500;

// The menu title stays above this row, clear of the buttons.
constexpr int kTitleLimitY = 260;

// The instructions picture and the one-line prompt the game draws over it, in window pixels.
constexpr int kInstrX = 40;
constexpr int kInstrY = 55;
constexpr int kInstrW = kWindowW - 2 * kInstrX;
constexpr int kInstrH = kWindowH - kInstrY - 55;
constexpr int kPromptX = 100;
constexpr int kPromptY = 80;

// The test fixture: a scratch game directory, SDL started on the dummy driver, level builders,
// event pushers and screen comparisons.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "play/board.h"

using Level = std::array<std::array<short, BOARD_COLS>, BOARD_ROWS>;

// A level drawn in the level notation, read by the level tool's reader: its first row and column
// land at (top, left) and every other cell is floor. A character the notation does not know, and
// '*' or '+', which the game's file cannot hold, throw std::invalid_argument.
Level level_from(const std::vector<std::string>& rows, int top = 0, int left = 0);
// The levels as the game's level file, with per_line codes on each line.
std::string level_text(const std::vector<Level>& levels, int per_line = BOARD_COLS);

// Puts an event on SDL's queue.
void push_key(SDLKey key, SDLMod mod = KMOD_NONE, Uint8 type = SDL_KEYDOWN);
void push_mouse(Uint8 button, Uint16 x, Uint16 y, Uint8 type = SDL_MOUSEBUTTONDOWN);
void push_quit();
// True when SDL's queue holds no event.
bool queue_empty();

// The colour of one pixel of a surface, in that surface's format.
Uint32 pixel_at(SDL_Surface* surface, int x, int y);
// True when the square of a cell's size at (x + dx, y + dy) on the screen shows exactly the given
// pictures drawn over each other with their top-left corners at (x, y).
bool screen_shows(int x, int y, const std::vector<SDL_Surface*>& layers, int dx = 0, int dy = 0);
// As screen_shows, at the cell (row, col).
bool cell_shows(int row, int col, const std::vector<SDL_Surface*>& layers);
// Fills the whole screen with one colour.
void fill_screen(Uint8 r, Uint8 g, Uint8 b);

// Every test runs in a scratch game directory with the built pictures and font, and SDL running.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the level file of the scratch directory.
    void write_level_file(const std::string& text);
    // Writes the levels and loads the first of them as a fresh game does.
    bool load_levels(const std::vector<Level>& levels);

    std::string dir_;

  private:
    std::string previous_dir_;
};

// The game's icon: a crate standing on its target, at the sizes a desktop asks for.
#pragma once

#include <SDL.h>

#include "layout.h"

// The icon is drawn at sizes that are multiples of this: half a cell.
constexpr int kIconSizeStep = CELL_SIZE / 2;

// The icon as one cell of the board: the target tile with the crate on it, 32 x 32.
SDL_Surface* make_icon_cell();
// The cell at `size` pixels (a multiple of kIconSizeStep): enlarged pixel by pixel to twice the
// size, then each 2 x 2 block averaged, so that the small sizes keep the cell's colours without
// jagged steps.
SDL_Surface* icon_at(const SDL_Surface* cell, int size);

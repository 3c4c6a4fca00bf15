// The game's icon: a crate standing on its target, at the sizes a desktop asks for.
#pragma once

#include <SDL.h>

// The icon as one cell of the board: the target tile with the crate on it, 32 x 32.
SDL_Surface* make_icon_cell();
// The cell at `size` pixels (a multiple of 16): enlarged pixel by pixel to twice the size, then
// each 2 x 2 block averaged, so that the small sizes keep the cell's colours without jagged steps.
SDL_Surface* icon_at(const SDL_Surface* cell, int size);

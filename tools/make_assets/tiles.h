// The cell pictures of the board: floor, target, wall and crate, and the floor-tiled background.
#pragma once

#include <SDL.h>

SDL_Surface* make_floor();
// The floor tile with the target marker on it; the marker reaches the cell's corners so that it
// still shows around a crate standing on it.
SDL_Surface* make_target(const SDL_Surface* floor);
SDL_Surface* make_wall();
SDL_Surface* make_box();
// A w x h picture covered by copies of `tile` from its top-left corner.
SDL_Surface* tiled(const SDL_Surface* tile, int w, int h);

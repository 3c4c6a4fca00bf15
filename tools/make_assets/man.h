// The man pushing the crates, drawn on magenta in the four directions he can face.
#pragma once

#include <SDL.h>

enum class Facing { down, up, right, left };

SDL_Surface* make_man(Facing facing);

// Pieces the screens share: little rooms built of enlarged cell pictures and decorated lettering.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "screens.h"
#include "text.h"

// Draws a room laid out one string per row, each cell enlarged `factor` times, top-left at (x, y):
// '#' wall, ' ' floor, '.' target, '$' crate, '*' crate on a target,
// 'v' '^' '>' '<' the man facing down, up, right, left.
void draw_room(SDL_Surface* dst, const CellArt& art, const std::vector<std::string>& rows, int x,
               int y, int factor);

// One line of text centred on column `cx`, top at row `y`.
void centred_text(SDL_Surface* dst, TTF_Font* f, const std::string& utf8, int cx, int y, Rgb colour,
                  double alpha = 1.0);

// A headline: soft shadow, dark rim and a top-to-bottom gradient, centred on column `cx`.
void headline(SDL_Surface* dst, TTF_Font* f, const std::string& utf8, int cx, int y, Rgb top,
              Rgb bottom, Rgb rim);

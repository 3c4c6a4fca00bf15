// Text for the pictures: the game font opened at the sizes the pictures need, measured and drawn.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

// The game font file and every size and style opened from it so far.
struct FontBook {
    std::string path;
    std::map<std::pair<int, int>, TTF_Font*> open;
};

// The font at a point size and TTF style; throws std::runtime_error when the file does not open.
TTF_Font* font(FontBook& book, int size, int style = TTF_STYLE_NORMAL);
void close_fonts(FontBook& book);

// One rendered line of text: the coverage of its glyphs, 0 to 255, row by row.
struct Glyphs {
    int w;
    int h;
    std::vector<Uint8> cover;
};

int text_width(TTF_Font* f, const std::string& utf8);
// Breaks text at its spaces into lines no wider than `width`.
std::vector<std::string> wrapped(TTF_Font* f, const std::string& utf8, int width);
// Renders a line of UTF-8 text smoothly; throws std::runtime_error when it cannot.
Glyphs render(TTF_Font* f, const std::string& utf8);
// Blends rendered glyphs in with their top-left corner at (x, y), coloured by `paint`.
void blend_glyphs(SDL_Surface* dst, const Glyphs& g, int x, int y, const Paint& paint,
                  double alpha = 1.0);
// Renders and blends in one line of text with its top-left corner at (x, y).
void draw_text(SDL_Surface* dst, TTF_Font* f, const std::string& utf8, int x, int y,
               const Paint& paint, double alpha = 1.0);
void draw_text(SDL_Surface* dst, TTF_Font* f, const std::string& utf8, int x, int y, Rgb colour,
               double alpha = 1.0);

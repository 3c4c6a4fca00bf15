// Pieces the screens share: rooms of enlarged cell pictures and decorated lettering.
#include "scenery.h"

#include <cmath>

#include "layout.h"
#include "palette.h"

namespace {

// '#' gives a wall, '.' and '*' a target, so a crate on a target still shows the target around it;
// every other character, the man's letters and '$' included, stands on floor.
const SDL_Surface* ground_of(const CellArt& art, char c) {
    if (c == '#') {
        return art.wall;
    }
    return c == '.' || c == '*' ? art.target : art.floor;
}

// The picture drawn over the ground; null means nothing stands in the cell, so draw_room stamps
// only the ground.
const SDL_Surface* thing_on(const CellArt& art, char c) {
    switch (c) {
        case '$':
        case '*':
            return art.box;
        case 'v':
            return art.man_down;
        case '^':
            return art.man_up;
        case '>':
            return art.man_right;
        case '<':
            return art.man_left;
        default:
            return nullptr;
    }
}

// Offsets on a disc of the given radius, used to thicken lettering into a rim or a shadow.
std::vector<Point> disc(int radius) {
    std::vector<Point> offsets;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Keeps only offsets inside the circle; radius 4 keeps 49 of the 81 offsets in its
            // square.
            if (dx * dx + dy * dy <= radius * radius) {
                offsets.push_back({static_cast<double>(dx), static_cast<double>(dy)});
            }
        }
    }
    return offsets;
}

}  // namespace

void draw_room(SDL_Surface* dst, const CellArt& art, const std::vector<std::string>& rows, int x,
               int y, int factor) {
    // Cells are step pixels apart, so rows may differ in length; a shorter row simply leaves the
    // rest of its line undrawn.
    int step = CELL_SIZE * factor;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            int px = x + static_cast<int>(c) * step;
            int py = y + static_cast<int>(r) * step;
            // Ground first, then the thing on it, so a crate or the man covers the floor or
            // target.
            stamp(dst, ground_of(art, rows[r][c]), px, py, factor);
            if (const SDL_Surface* thing = thing_on(art, rows[r][c])) {
                stamp(dst, thing, px, py, factor);
            }
        }
    }
}

void centred_text(SDL_Surface* dst, TTF_Font* f, const std::string& utf8, int cx, int y, Rgb colour,
                  double alpha) {
    draw_text(dst, f, utf8, cx - text_width(f, utf8) / 2, y, colour, alpha);
}

void headline(SDL_Surface* dst, TTF_Font* f, const std::string& utf8, int cx, int y, Rgb top,
              Rgb bottom, Rgb rim) {
    constexpr int kShadowRadius = 7;
    constexpr int kShadowDrop = 8;
    constexpr int kRimRadius = 4;
    Glyphs g = render(f, utf8);
    int x = cx - g.w / 2;
    std::vector<Point> shadow = disc(kShadowRadius);
    Paint black = [](int, int) { return kBlack; };
    for (const Point& o : shadow) {
        blend_glyphs(dst, g, x + static_cast<int>(o.x), y + kShadowDrop + static_cast<int>(o.y),
                     black, 2.0 / static_cast<double>(shadow.size()));
    }
    Paint dark = [rim](int, int) { return rim; };
    // Rim copies are drawn at full alpha, thickening the letters by up to kRimRadius pixels on
    // every side before the face goes on top.
    for (const Point& o : disc(kRimRadius)) {
        blend_glyphs(dst, g, x + static_cast<int>(o.x), y + static_cast<int>(o.y), dark);
    }
    int height = TTF_FontAscent(f);
    // The gradient runs from a quarter of the font's ascent below y down to the full ascent.
    blend_glyphs(dst, g, x, y, vertical(top, bottom, y + height * 0.25, y + height));
}

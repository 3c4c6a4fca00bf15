// The man pushing the crates: crisp shapes on magenta, shaded from the top left, then outlined.
#include "man.h"

#include "canvas.h"
#include "layout.h"
#include "palette.h"

// Every figure is laid out in the pixels of its 32 x 32 cell, x to the right and y downwards:
// the cap's top near row 3, the belt at row 22, the soles at row 29, and a one-pixel outline
// around it all, so that the cell's border stays magenta.

namespace {

constexpr double kMid = CELL_SIZE / 2.0;

// Light falls from the top left: each part is lighter on its left and darker on its right.
Paint lit(Rgb base, double x0, double x1) {
    return horizontal(scale(base, 1.15), scale(base, 0.80), x0, x1);
}

void part(SDL_Surface* s, const Shape& shape, Rgb base) {
    draw(s, shape, lit(base, shape.bounds.x0, shape.bounds.x1), 1.0, Edge::crisp);
}

void part(SDL_Surface* s, const Shape& shape, const Paint& paint) {
    draw(s, shape, paint, 1.0, Edge::crisp);
}

// The upper half of an ellipse standing on the cap's rim.
Shape cap_dome(double cx, double rim, double rx, double height) {
    return minus(ellipse(cx, rim, rx, height), rect(cx - rx - 1, rim, 2 * rx + 2, height + 1));
}

// Legs, arms and body as seen from the front or the back: the two views share them.
void draw_frontal_body(SDL_Surface* s, bool front) {
    for (double side : {-1.0, 1.0}) {
        part(s, rect(kMid + (side < 0 ? -4 : 0.5), 22, 3.5, 6), kOveralls);
        part(s, ellipse(kMid + side * 2.6, 28.2, 2.3, 1.6), kShoe);
        part(s, round_rect(kMid + (side < 0 ? -8.5 : 5.5), 15, 3, 7, 1.5), kShirt);
        part(s, ellipse(kMid + side * 7, 22.4, 1.7, 1.7), kSkin);
    }
    part(s, round_rect(kMid - 6, 14, 12, 9.5, 3), kShirt);
    part(s, rect(kMid - 3.5, front ? 17 : 19, 7, front ? 5 : 3), kOveralls);
    for (double side : {-1.0, 1.0}) {
        part(s, rect(kMid + side * 3 - (side < 0 ? 0 : 1), 14, 1, front ? 3 : 5), kOveralls);
    }
    part(s, rect(kMid - 6, 21.5, 12, 1.5), kBelt);
    if (front) {
        part(s, rect(kMid - 1, 21.5, 2, 1.5), kBuckle);
    }
}

void draw_front_head(SDL_Surface* s) {
    part(s, rect(kMid - 1.5, 12.5, 3, 2), scale(kSkin, 0.85));
    part(s, ellipse(kMid, 9, 5.5, 5.5), kSkin);
    for (double side : {-1.0, 1.0}) {
        part(s, rect(kMid + side * 4.8 - 0.75, 7.5, 1.5, 3), kHair);
    }
    part(s, cap_dome(kMid, 7.2, 5.8, 4.6), vertical(kCap, kCapDark, 3, 8));
    part(s, round_rect(kMid - 6, 6.8, 12, 1.9, 0.9), kCapDark);
    for (int x : {13, 18}) {
        set_pixel(s, x, 10, kInk);
        set_pixel(s, x, 11, kInk);
    }
    set_pixel(s, 15, 12, scale(kSkin, 0.75));
    set_pixel(s, 16, 12, scale(kSkin, 0.75));
}

void draw_back_head(SDL_Surface* s) {
    part(s, rect(kMid - 1.5, 12.5, 3, 2), scale(kSkin, 0.85));
    part(s, ellipse(kMid, 9, 5.5, 5.5), kSkin);
    part(s, minus(ellipse(kMid, 8.8, 5.5, 5.4), rect(0, 13, CELL_SIZE, CELL_SIZE)), kHair);
    part(s, cap_dome(kMid, 8, 5.9, 5.4), vertical(kCap, kCapDark, 3, 9));
    part(s, rect(kMid - 2, 7.6, 4, 1.2), kCapDark);
}

void draw_side_body(SDL_Surface* s) {
    part(s, stroke({15.5, 22.5}, {13.6, 27}, 3.4), scale(kOveralls, 0.8));
    part(s, ellipse(13.6, 28.3, 2.7, 1.5), scale(kShoe, 0.8));
    part(s, stroke({16, 16}, {22.5, 17.2}, 2.8), scale(kShirt, 0.8));
    part(s, ellipse(24, 17.4, 1.6, 1.6), scale(kSkin, 0.85));
    part(s, round_rect(12, 14, 8.5, 9.5, 3), kShirt);
    part(s, rect(12, 19, 8.5, 3), kOveralls);
    part(s, rect(16.5, 14, 1.2, 5), kOveralls);
    part(s, rect(12, 21.5, 8.5, 1.5), kBelt);
    part(s, stroke({17, 22.5}, {19, 27}, 3.4), kOveralls);
    part(s, ellipse(19.8, 28.3, 2.9, 1.5), kShoe);
    part(s, stroke({15.6, 16.4}, {22.6, 19.2}, 2.8), kShirt);
    part(s, ellipse(24.2, 19.4, 1.7, 1.7), kSkin);
}

void draw_side_head(SDL_Surface* s) {
    part(s, rect(15, 12.5, 3, 2), scale(kSkin, 0.85));
    part(s, ellipse(16.5, 9, 5.3, 5.5), kSkin);
    part(s, rect(21.5, 9.5, 1, 1.5), kSkin);
    part(s, minus(ellipse(14.4, 9.4, 3.9, 4.6), rect(16.2, 0, CELL_SIZE, CELL_SIZE)), kHair);
    set_pixel(s, 15, 10, scale(kSkin, 0.78));
    part(s, cap_dome(16.5, 7.2, 5.6, 4.6), vertical(kCap, kCapDark, 3, 8));
    part(s, round_rect(17.5, 6.8, 7.5, 1.9, 0.9), kCapDark);
    set_pixel(s, 19, 10, kInk);
    set_pixel(s, 19, 11, kInk);
    set_pixel(s, 20, 12, scale(kSkin, 0.75));
}

SDL_Surface* man_facing_right() {
    SDL_Surface* s = new_canvas(CELL_SIZE, CELL_SIZE, kKey);
    draw_side_body(s);
    draw_side_head(s);
    outline_sprite(s, kInk);
    return s;
}

SDL_Surface* man_frontal(bool front) {
    SDL_Surface* s = new_canvas(CELL_SIZE, CELL_SIZE, kKey);
    draw_frontal_body(s, front);
    if (front) {
        draw_front_head(s);
    } else {
        draw_back_head(s);
    }
    outline_sprite(s, kInk);
    return s;
}

}  // namespace

SDL_Surface* make_man(Facing facing) {
    switch (facing) {
        case Facing::down:
            return man_frontal(true);
        case Facing::up:
            return man_frontal(false);
        case Facing::right:
            return man_facing_right();
        case Facing::left: {
            SDL_Surface* right = man_facing_right();
            SDL_Surface* left = mirrored(right);
            SDL_FreeSurface(right);
            return left;
        }
    }
    return nullptr;
}

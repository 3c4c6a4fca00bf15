// Drawing helpers of the picture maker: colours, pixels, filled shapes, noise and sprite tools.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "shell/pictures.h"

struct Rgb {
    int r;
    int g;
    int b;
};

struct Point {
    double x;
    double y;
};

// A pixel rectangle: columns x0..x1-1, rows y0..y1-1.
struct Bounds {
    int x0;
    int y0;
    int x1;
    int y1;
};

// Whether a point (in pixel units, pixel centres at +0.5) lies inside a shape.
using Inside = std::function<bool(double x, double y)>;
// The colour a fill gives to the pixel at (x, y).
using Paint = std::function<Rgb(int x, int y)>;

struct Shape {
    Bounds bounds;
    Inside inside;
};

// Smooth edges are antialiased; crisp edges fill whole pixels only, as colour-keyed sprites need.
enum class Edge { smooth, crisp };

// The colour the game treats as transparent in its keyed pictures.
constexpr Rgb kKey{KEY_COLOUR.r, KEY_COLOUR.g, KEY_COLOUR.b};

Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double factor);
bool same(Rgb a, Rgb b);

SDL_Surface* new_canvas(int w, int h, Rgb fill);
Rgb pixel(const SDL_Surface* s, int x, int y);
void set_pixel(SDL_Surface* s, int x, int y, Rgb c);
void blend_pixel(SDL_Surface* s, int x, int y, Rgb c, double alpha);
// Replaces every pixel by what `change` makes of its position and colour.
void recolour(SDL_Surface* s, const std::function<Rgb(int x, int y, Rgb c)>& change);

Shape rect(double x, double y, double w, double h);
Shape round_rect(double x, double y, double w, double h, double radius);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape ring(double cx, double cy, double outer, double inner);
Shape polygon(const std::vector<Point>& corners);
Shape stroke(Point a, Point b, double width);
Shape minus(const Shape& a, const Shape& b);

void draw(SDL_Surface* s, const Shape& shape, const Paint& paint, double alpha = 1.0,
          Edge edge = Edge::smooth);
void draw(SDL_Surface* s, const Shape& shape, Rgb colour, double alpha = 1.0,
          Edge edge = Edge::smooth);
Paint vertical(Rgb top, Rgb bottom, double y0, double y1);
Paint horizontal(Rgb left, Rgb right, double x0, double x1);

// Deterministic noise: a value in [0, 1) per lattice point, and a smooth version of it that
// repeats every `period` cells of `cell` pixels, so that tiles made with it join seamlessly.
double hash01(int x, int y, int seed);
double smooth_noise(double x, double y, double cell, int period, int seed);

// Sprite tools: a dark rim around the non-key pixels, a left-right mirror image, and a copy
// enlarged by a whole factor that leaves the destination showing where the sprite is keyed.
void outline_sprite(SDL_Surface* s, Rgb colour);
SDL_Surface* mirrored(const SDL_Surface* s);
void stamp(SDL_Surface* dst, const SDL_Surface* src, int x, int y, int factor);
SDL_Surface* crop(SDL_Surface* src, int x, int y, int w, int h);

// Drawing helpers of the picture maker: pixels, shapes rasterised by sampling, noise, sprites.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Antialiased edges sample each pixel on a grid of this many points per side.
constexpr int kSamplesPerSide = 4;

// Rounds to the nearest integer before clamping, so a blend that lands at 255.4 gives 255 and one
// at -0.3 gives 0; every channel that mix and scale make passes through here.
int clamp_channel(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Steps by pitch, the byte length of a surface row, which can exceed w times 4; the row is then
// indexed by x as 32-bit pixels, the depth that new_canvas asks for.
Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

bool on_surface(const SDL_Surface* s, int x, int y) {
    return x >= 0 && y >= 0 && x < s->w && y < s->h;
}

// Narrows a shape's bounds to the surface, so draw never samples pixels that set_pixel would drop
// anyway.
Bounds clipped(Bounds b, const SDL_Surface* s) {
    return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, s->w), std::min(b.y1, s->h)};
}

// The fraction of the pixel inside the shape: crisp tests only the centre and gives 0 or 1; smooth
// tests a 4 by 4 grid at offsets 0.125, 0.375, 0.625 and 0.875, so a pixel half covered gives 8/16
// = 0.5.
double coverage(const Inside& inside, int x, int y, Edge edge) {
    if (edge == Edge::crisp) {
        return inside(x + 0.5, y + 0.5) ? 1.0 : 0.0;
    }
    int hits = 0;
    for (int j = 0; j < kSamplesPerSide; ++j) {
        for (int i = 0; i < kSamplesPerSide; ++i) {
            hits += inside(x + (i + 0.5) / kSamplesPerSide, y + (j + 0.5) / kSamplesPerSide);
        }
    }
    return static_cast<double>(hits) / (kSamplesPerSide * kSamplesPerSide);
}

// Rounds outward so the integer box holds the whole real rectangle: x from 2.3 to 5.1 gives x0 2
// and x1 6, columns 2 to 5.
Bounds around(double x0, double y0, double x1, double y1) {
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
}

// Eases a fraction in [0, 1]: 0, 0.5 and 1 stay put and the slope is zero at both ends, so the
// noise shows no creases along lattice lines.
double smoothstep(double t) {
    return t * t * (3 - 2 * t);
}

// A modulo that stays in [0, period) for negative v: wrap(-1, 8) is 7, where -1 % 8 alone is -1.
int wrap(int v, int period) {
    return ((v % period) + period) % period;
}

// An exact match, so a pixel blended even slightly toward another colour no longer counts as key.
bool is_key(const SDL_Surface* s, int x, int y) {
    return same(pixel(s, x, y), kKey);
}

}  // namespace

// Per-channel linear interpolation: t of 0 gives a, 1 gives b, and a t outside [0, 1] extrapolates
// but still lands on a valid channel.
Rgb mix(Rgb a, Rgb b, double t) {
    return {clamp_channel(a.r + (b.r - a.r) * t), clamp_channel(a.g + (b.g - a.g) * t),
            clamp_channel(a.b + (b.b - a.b) * t)};
}

// Factors above 1 saturate each channel at 255 on its own, so a bright colour can lose its hue.
Rgb scale(Rgb c, double factor) {
    return {clamp_channel(c.r * factor), clamp_channel(c.g * factor), clamp_channel(c.b * factor)};
}

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The masks put red, green and blue in the low three bytes of each 32-bit pixel, with no alpha;
// when creation fails the null surface is returned unfilled.
SDL_Surface* new_canvas(int w, int h, Rgb fill) {
    SDL_Surface* s =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (s != nullptr) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, fill.r, fill.g, fill.b));
    }
    return s;
}

// No bounds check, unlike set_pixel: x and y must lie on the surface.
Rgb pixel(const SDL_Surface* s, int x, int y) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(row(s, y)[x], s->format, &r, &g, &b);
    return {r, g, b};
}

// Writes off the surface are dropped, which lets shapes, outlines and stamps run past the edges.
void set_pixel(SDL_Surface* s, int x, int y, Rgb c) {
    if (on_surface(s, x, y)) {
        row(s, y)[x] = SDL_MapRGB(s->format, c.r, c.g, c.b);
    }
}

// Alpha is capped at 1 and a zero or negative alpha changes nothing, so coverage times a paint's
// alpha never overshoots the new colour.
void blend_pixel(SDL_Surface* s, int x, int y, Rgb c, double alpha) {
    if (on_surface(s, x, y) && alpha > 0) {
        set_pixel(s, x, y, mix(pixel(s, x, y), c, std::min(alpha, 1.0)));
    }
}

// Visits rows in order and reads each pixel just before replacing it, so change sees its own
// pixel's original colour while earlier pixels already hold new ones.
void recolour(SDL_Surface* s, const std::function<Rgb(int x, int y, Rgb c)>& change) {
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            set_pixel(s, x, y, change(x, y, pixel(s, x, y)));
        }
    }
}

// Half-open on every side, so two rectangles sharing an edge never both claim a sample point.
Shape rect(double x, double y, double w, double h) {
    return {around(x, y, x + w, y + h),
            [=](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; }};
}

// dx and dy say how far a point lies beyond the rectangle inset by radius; both are nonzero only
// in a corner square, where the point must lie within radius of the inset corner.
Shape round_rect(double x, double y, double w, double h, double radius) {
    return {around(x, y, x + w, y + h), [=](double px, double py) {
                double dx = std::max({x + radius - px, px - (x + w - radius), 0.0});
                double dy = std::max({y + radius - py, py - (y + h - radius), 0.0});
                bool in_box = px >= x && px < x + w && py >= y && py < y + h;
                return in_box && dx * dx + dy * dy <= radius * radius;
            }};
}

// Dividing by each radius turns the test into the unit circle: the point (cx + rx, cy) gives dx 1,
// dy 0, on the edge and counted inside.
Shape ellipse(double cx, double cy, double rx, double ry) {
    return {around(cx - rx, cy - ry, cx + rx, cy + ry), [=](double px, double py) {
                double dx = (px - cx) / rx;
                double dy = (py - cy) / ry;
                return dx * dx + dy * dy <= 1.0;
            }};
}

// The outer disc with the inner one removed; the bounds stay those of the outer disc.
Shape ring(double cx, double cy, double outer, double inner) {
    return minus(ellipse(cx, cy, outer, outer), ellipse(cx, cy, inner, inner));
}

// The bounds come from the extreme corners; corners must hold at least one point, as the first is
// read before the loop.
Shape polygon(const std::vector<Point>& corners) {
    double x0 = corners[0].x;
    double x1 = x0;
    double y0 = corners[0].y;
    double y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {
        around(x0, y0, x1, y1), [corners](double px, double py) {
            bool in = false;
            // Even-odd ray casting: j trails i by one and starts at the last corner, so the
            // closing edge is tested too; each edge crossing the row through py to the right of px
            // flips in.
            for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Point& a = corners[i];
                const Point& b = corners[j];
                // The straddle test makes a.y differ from b.y, so the division is never by zero;
                // the edge from (0, 0) to (0, 10) at py 5 crosses at x 0, so a point at px -1
                // flips in.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                    in = !in;
                }
            }
            return in;
        }};
}

// A capsule: every point within width/2 of the segment, so the ends come out rounded; the bounds
// pad the segment's box by that radius.
Shape stroke(Point a, Point b, double width) {
    double r = width / 2;
    return {around(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                   std::max(a.y, b.y) + r),
            [=](double px, double py) {
                double vx = b.x - a.x;
                double vy = b.y - a.y;
                double len2 = vx * vx + vy * vy;
                // Projects the point onto the line, t being the fraction of the way from a to b; a
                // zero-length segment uses a itself, making the shape a disc.
                double t = len2 > 0 ? ((px - a.x) * vx + (py - a.y) * vy) / len2 : 0.0;
                // Clamped, the nearest point beyond either end is that endpoint, which gives the
                // round caps.
                t = std::clamp(t, 0.0, 1.0);
                double dx = px - (a.x + t * vx);
                double dy = py - (a.y + t * vy);
                return dx * dx + dy * dy <= r * r;
            }};
}

// Keeps a's bounds, as removing b can only shrink a; the predicates are copied, so the result
// keeps no reference to a or b.
Shape minus(const Shape& a, const Shape& b) {
    Inside in_a = a.inside;
    Inside in_b = b.inside;
    return {a.bounds, [in_a, in_b](double px, double py) { return in_a(px, py) && !in_b(px, py); }};
}

// Paint is asked only where coverage is positive and is blended by coverage times alpha: a
// half-covered pixel at alpha 0.6 moves 0.3 of the way toward the paint.
void draw(SDL_Surface* s, const Shape& shape, const Paint& paint, double alpha, Edge edge) {
    Bounds b = clipped(shape.bounds, s);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            double cover = coverage(shape.inside, x, y, edge);
            if (cover > 0) {
                blend_pixel(s, x, y, paint(x, y), cover * alpha);
            }
        }
    }
}

// A solid colour as a paint that ignores position.
void draw(SDL_Surface* s, const Shape& shape, Rgb colour, double alpha, Edge edge) {
    draw(
        s, shape, [colour](int, int) { return colour; }, alpha, edge);
}

// Samples at the pixel centre y + 0.5; rows above y0 take top and rows below y1 bottom. With y0 0
// and y1 100, row 49 gives t 0.495; y1 must differ from y0.
Paint vertical(Rgb top, Rgb bottom, double y0, double y1) {
    return [=](int, int y) {
        return mix(top, bottom, std::clamp((y + 0.5 - y0) / (y1 - y0), 0.0, 1.0));
    };
}

// The same gradient across columns, sampled at x + 0.5.
Paint horizontal(Rgb left, Rgb right, double x0, double x1) {
    return [=](int x, int) {
        return mix(left, right, std::clamp((x + 0.5 - x0) / (x1 - x0), 0.0, 1.0));
    };
}

// Spreads the three inputs over all bits by multiplying and xor-shifting, then keeps the low 24
// bits divided by 2^24, so the result lies in [0, 1).
double hash01(int x, int y, int seed) {
    Uint32 h = static_cast<Uint32>(x) * 0x8da6b343u ^ static_cast<Uint32>(y) * 0xd8163841u ^
               static_cast<Uint32>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFFFFu) / static_cast<double>(0x1000000);
}

// Value noise: finds the lattice square holding (x, y) at spacing cell, eases the offsets within
// it and blends the four corner hashes bilinearly; as corners wrap by period, x and x + cell *
// period give the same value.
double smooth_noise(double x, double y, double cell, int period, int seed) {
    double gx = x / cell;
    double gy = y / cell;
    int ix = static_cast<int>(std::floor(gx));
    int iy = static_cast<int>(std::floor(gy));
    double fx = smoothstep(gx - ix);
    double fy = smoothstep(gy - iy);
    // Wrapping the lattice indices before hashing is what makes the noise repeat and tiles join.
    auto at = [&](int i, int j) {
        return hash01(wrap(ix + i, period), wrap(iy + j, period), seed);
    };
    double top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

// Two passes: the first marks key pixels with a non-key pixel beside them in one of four
// directions, the second paints them, so fresh rim pixels cannot make more key pixels look
// adjacent and the rim stays one pixel thick.
void outline_sprite(SDL_Surface* s, Rgb colour) {
    std::vector<char> rim(static_cast<size_t>(s->w * s->h), 0);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (!is_key(s, x, y)) {
                continue;
            }
            bool touches = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                touches |= on_surface(s, x + dx, y + dy) && !is_key(s, x + dx, y + dy);
            }
            rim[static_cast<size_t>(y * s->w + x)] = touches;
        }
    }
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (rim[static_cast<size_t>(y * s->w + x)]) {
                set_pixel(s, x, y, colour);
            }
        }
    }
}

// Starts from a key-filled canvas and copies each pixel to column w - 1 - x; the new surface
// belongs to the caller.
SDL_Surface* mirrored(const SDL_Surface* s) {
    SDL_Surface* m = new_canvas(s->w, s->h, kKey);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            set_pixel(m, s->w - 1 - x, y, pixel(s, x, y));
        }
    }
    return m;
}

// Each non-key source pixel becomes a factor by factor block; key pixels are skipped so dst shows
// through. k % factor is the block's column and k / factor its row: factor 2 gives offsets (0,0),
// (1,0), (0,1), (1,1).
void stamp(SDL_Surface* dst, const SDL_Surface* src, int x, int y, int factor) {
    for (int sy = 0; sy < src->h; ++sy) {
        for (int sx = 0; sx < src->w; ++sx) {
            if (is_key(src, sx, sy)) {
                continue;
            }
            Rgb c = pixel(src, sx, sy);
            for (int k = 0; k < factor * factor; ++k) {
                set_pixel(dst, x + sx * factor + k % factor, y + sy * factor + k / factor, c);
            }
        }
    }
}

// Copies with an SDL blit; the rectangle is narrowed to SDL's 16-bit fields, so x, y, w and h must
// fit them, and any part of it outside src stays black.
SDL_Surface* crop(SDL_Surface* src, int x, int y, int w, int h) {
    SDL_Surface* part = new_canvas(w, h, {0, 0, 0});
    SDL_Rect from{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                  static_cast<Uint16>(h)};
    SDL_BlitSurface(src, &from, part, nullptr);
    return part;
}

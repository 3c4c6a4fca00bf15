// The cell pictures of the board, drawn pixel by pixel so that floor and wall tile seamlessly.
#include "tiles.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "layout.h"
#include "palette.h"

namespace {

// Separate seeds keep the noise of floor, wall and crate unrelated to each other.
constexpr int kFloorSeed = 11;
constexpr int kWallSeed = 23;
constexpr int kBoxSeed = 37;

// Smooth noise that repeats within one cell: lattice cells of 8 px, 4 per tile.
constexpr double kTileNoiseCell = 8;
// The noise repeats after one tile's width, so copies of a tile join without a seam.
constexpr int kTileNoisePeriod = CELL_SIZE / 8;

// Bricks in running bond: 4 courses of 8 px, bricks 16 px long, every other course shifted by 8.
constexpr int kCourse = 8;
constexpr int kBrickLength = 16;

// The crate stands this far inside its cell on every side.
constexpr int kCrateInset = 3;
// The crate's side length once the inset is taken off both sides.
constexpr int kCrateSize = CELL_SIZE - 2 * kCrateInset;
constexpr int kCrateBoard = 4;

// Broad noise varies the light by up to ±7% and grain by up to ±2.5%; within 4 px of an edge the
// pillow factor dims it, e.g. edge 0 gives 0.95, edge 2 gives 0.975, and edge 4 or more gives 1.
double floor_light(int x, int y) {
    double broad = smooth_noise(x, y, kTileNoiseCell, kTileNoisePeriod, kFloorSeed) - 0.5;
    double grain = hash01(x, y, kFloorSeed) - 0.5;
    int edge = std::min({x, y, CELL_SIZE - 1 - x, CELL_SIZE - 1 - y});
    double pillow = 1.0 - 0.05 * std::max(0, 4 - edge) / 4.0;
    return (1.0 + 0.14 * broad + 0.05 * grain) * pillow;
}

Rgb floor_pixel(int x, int y) {
    double light = floor_light(x, y);
    // The last row and column are darkened and the first ones lightened, so where two tiles meet a
    // dark edge lies against a bright one and reads as a joint; a corner such as (CELL_SIZE - 1,
    // 0) takes the dark branch because it is tested first.
    if (x == CELL_SIZE - 1 || y == CELL_SIZE - 1) {
        light *= 0.78;
    } else if (x == 0 || y == 0) {
        light *= 1.10;
    }
    return scale(kFloor, light);
}

void draw_target_glow(SDL_Surface* s) {
    recolour(s, [](int x, int y, Rgb c) {
        // Distance from the pixel's centre to the cell's centre; the amber mix is 22% at the
        // middle and falls linearly to none at 13 px.
        double d = std::hypot(x + 0.5 - CELL_SIZE / 2.0, y + 0.5 - CELL_SIZE / 2.0);
        return mix(c, kAmber, 0.22 * std::max(0.0, 1.0 - d / 13.0));
    });
}

void draw_bracket_arm(SDL_Surface* s, double x, double y, double w, double h) {
    // A shadow one pixel right and down at 0.8 alpha, then the arm over it.
    draw(s, rect(x + 1, y + 1, w, h), kAmberDark, 0.8);
    draw(s, rect(x, y, w, h), kAmber);
}

void draw_corner_brackets(SDL_Surface* s) {
    constexpr double kArm = 7;
    constexpr double kThick = 2;
    constexpr double kInset = 1;
    constexpr double kFar = CELL_SIZE - kInset;
    // Corners 0 to 3 are top-left, top-right, bottom-left and bottom-right; each draws a
    // horizontal and a vertical arm that meet in its corner, far ones ending at kFar.
    for (int corner = 0; corner < 4; ++corner) {
        bool left = corner % 2 == 0;
        bool top = corner / 2 == 0;
        draw_bracket_arm(s, left ? kInset : kFar - kArm, top ? kInset : kFar - kThick, kArm,
                         kThick);
        draw_bracket_arm(s, left ? kInset : kFar - kThick, top ? kInset : kFar - kArm, kThick,
                         kArm);
    }
}

void draw_target_marker(SDL_Surface* s) {
    constexpr double kMid = CELL_SIZE / 2.0;
    // An offset shadow ring under the gradient ring; then the diamond as a dark outline one pixel
    // larger, the amber face, and a lighter upper-left facet.
    draw(s, ring(kMid + 0.7, kMid + 0.7, 9.5, 7), kAmberDark, 0.8);
    draw(s, ring(kMid, kMid, 9.5, 7), vertical(kAmberLight, kAmber, 7, 25));
    draw(s, polygon({{kMid, 10.5}, {kMid + 5.5, kMid}, {kMid, 21.5}, {kMid - 5.5, kMid}}),
         kAmberDark);
    draw(s, polygon({{kMid, 11.5}, {kMid + 4.5, kMid}, {kMid, 20.5}, {kMid - 4.5, kMid}}), kAmber);
    draw(s, polygon({{kMid, 11.5}, {kMid, kMid}, {kMid - 4.5, kMid}}), kAmberLight);
}

Rgb brick_pixel(int x, int y) {
    int course = y / kCourse;
    // Running bond: odd courses shift by half a brick.
    int shift = course % 2 == 1 ? kBrickLength / 2 : 0;
    // Double modulo wraps x - shift into [0, CELL_SIZE) even when negative, e.g. x = 3 in an odd
    // course gives CELL_SIZE - 5, so a brick cut off at the right edge continues at the left and
    // copies of the tile join.
    int u = ((x - shift) % CELL_SIZE + CELL_SIZE) % CELL_SIZE;
    int lx = u % kBrickLength;
    int ly = y % kCourse;
    double noise = smooth_noise(x, y, 4, CELL_SIZE / 4, kWallSeed) - 0.5;
    double grain = hash01(x, y, kWallSeed) - 0.5;
    // The first column and first row of each brick are mortar.
    if (lx == 0 || ly == 0) {
        return scale(kMortar, 1.0 + 0.10 * noise + 0.10 * grain);
    }
    // Each brick is numbered course * 2 plus its index in the course, so all its pixels draw the
    // same colour and brightness from the hash.
    int id = course * 2 + u / kBrickLength;
    Rgb base = mix(kBrick, kBrickAged, 0.6 * hash01(id, 0, kWallSeed));
    double light = 0.86 + 0.26 * hash01(id, 1, kWallSeed) + 0.14 * noise + 0.08 * grain;
    // Lighter top and left rows and darker bottom and right ones bevel each brick.
    if (ly == 1) {
        light *= 1.16;
    } else if (ly == kCourse - 1) {
        light *= 0.74;
    }
    if (lx == 1) {
        light *= 1.08;
    } else if (lx == kBrickLength - 1) {
        light *= 0.84;
    }
    // About 6% of pixels are darkened as small pits.
    if (hash01(x, y, kWallSeed + 1) > 0.94) {
        light *= 0.82;
    }
    return scale(base, light);
}

// Wood grain running along a board: horizontal boards streak in x, vertical ones in y.
Paint grained(Rgb base, bool horizontal_grain, int seed) {
    return [=](int x, int y) {
        int along = horizontal_grain ? x : y;
        int across = horizontal_grain ? y : x;
        // Stretching across by 4 makes streaks long along the board; the huge period means they
        // never repeat within a picture.
        double streak = smooth_noise(along, across * 4.0, 6, 1 << 16, seed) - 0.5;
        // along / 3 keeps each fibre's value the same for 3 pixels along the grain.
        double fibre = hash01(across, along / 3, seed) - 0.5;
        return scale(base, 1.0 + 0.16 * streak + 0.06 * fibre);
    };
}

void draw_crate_planks(SDL_Surface* s) {
    constexpr double kIn = kCrateInset + kCrateBoard;
    constexpr double kSpan = kCrateSize - 2 * kCrateBoard;
    // The inner panel covers the middle of the frame and leaves kCrateBoard-wide side boards
    // showing; two grooves split it into three planks.
    draw(s, rect(kIn, kIn, kSpan, kSpan), grained(kWoodDeep, true, kBoxSeed), 1.0, Edge::crisp);
    for (double groove : {kIn + kSpan / 3, kIn + 2 * kSpan / 3}) {
        draw(s, rect(kIn, groove - 0.5, kSpan, 1), kWoodEdge, 0.55, Edge::crisp);
    }
    draw(s, rect(kIn, kIn, kSpan, 1), kWoodEdge, 0.6, Edge::crisp);
    draw(s, rect(kIn, kIn, 1, kSpan), kWoodEdge, 0.4, Edge::crisp);
    Point low{kIn + 1, kIn + kSpan - 1};
    Point high{kIn + kSpan - 1, kIn + 1};
    // The diagonal brace runs bottom-left to top-right: a dark 5 px stroke with a 3.2 px wood
    // stroke on top, leaving a thin dark outline on each side.
    draw(s, stroke(low, high, 5.0), kWoodEdge, 0.85);
    draw(s, stroke(low, high, 3.2), grained(kWood, false, kBoxSeed + 1));
}

void draw_crate_frame(SDL_Surface* s) {
    constexpr double kIn = kCrateInset;
    constexpr double kOut = kCrateInset + kCrateSize;
    // A dark rounded outline, the wood one pixel inside it, then separately grained side boards
    // with vertical grain.
    draw(s, round_rect(kIn, kIn, kCrateSize, kCrateSize, 2.5), kWoodEdge, 1.0, Edge::crisp);
    draw(s, rect(kIn + 1, kIn + 1, kCrateSize - 2, kCrateSize - 2), grained(kWood, true, kBoxSeed),
         1.0, Edge::crisp);
    draw(s, rect(kIn + 1, kIn + kCrateBoard, kCrateBoard - 1, kCrateSize - 2 * kCrateBoard),
         grained(kWood, false, kBoxSeed + 2), 1.0, Edge::crisp);
    draw(s,
         rect(kOut - kCrateBoard, kIn + kCrateBoard, kCrateBoard - 1, kCrateSize - 2 * kCrateBoard),
         grained(kWood, false, kBoxSeed + 3), 1.0, Edge::crisp);
    // White highlights along the top and left, dark shading along the bottom and right.
    draw(s, rect(kIn + 1, kIn + 1, kCrateSize - 2, 1), kWhite, 0.30, Edge::crisp);
    draw(s, rect(kIn + 1, kIn + 1, 1, kCrateSize - 2), kWhite, 0.18, Edge::crisp);
    draw(s, rect(kIn + 1, kOut - 2, kCrateSize - 2, 1), kWoodEdge, 0.45, Edge::crisp);
    draw(s, rect(kOut - 2, kIn + 1, 1, kCrateSize - 2), kWoodEdge, 0.35, Edge::crisp);
}

void draw_crate_nails(SDL_Surface* s) {
    constexpr int kNear = kCrateInset + 2;
    constexpr int kFar = kCrateInset + kCrateSize - 3;
    // One nail near each corner of the crate, each with a shadow pixel below and to its right.
    for (int x : {kNear, kFar}) {
        for (int y : {kNear, kFar}) {
            set_pixel(s, x, y, kNail);
            blend_pixel(s, x + 1, y + 1, kWoodEdge, 0.7);
        }
    }
}

}  // namespace

SDL_Surface* make_floor() {
    SDL_Surface* s = new_canvas(CELL_SIZE, CELL_SIZE, kFloor);
    recolour(s, [](int x, int y, Rgb) { return floor_pixel(x, y); });
    return s;
}

SDL_Surface* make_target(const SDL_Surface* floor) {
    // Copies the floor pixel by pixel, so the target tile joins the floor seamlessly; glow,
    // brackets and marker follow in that order, so the marker ends up on top.
    SDL_Surface* s = new_canvas(CELL_SIZE, CELL_SIZE, kFloor);
    recolour(s, [floor](int x, int y, Rgb) { return pixel(floor, x, y); });
    draw_target_glow(s);
    draw_corner_brackets(s);
    draw_target_marker(s);
    return s;
}

SDL_Surface* make_wall() {
    SDL_Surface* s = new_canvas(CELL_SIZE, CELL_SIZE, kMortar);
    recolour(s, [](int x, int y, Rgb) { return brick_pixel(x, y); });
    return s;
}

SDL_Surface* make_box() {
    // Pixels the crate leaves uncovered, the kCrateInset margin and the rounded corners, stay
    // kKey; frame, planks and nails must go in this order, each covering part of the one before.
    SDL_Surface* s = new_canvas(CELL_SIZE, CELL_SIZE, kKey);
    draw_crate_frame(s);
    draw_crate_planks(s);
    draw_crate_nails(s);
    return s;
}

SDL_Surface* tiled(const SDL_Surface* tile, int w, int h) {
    SDL_Surface* s = new_canvas(w, h, kFloor);
    // Modulo repeats the tile from the top-left corner; w and h need not be multiples of the tile
    // size, and the last copies are simply cut off.
    recolour(s, [tile](int x, int y, Rgb) { return pixel(tile, x % tile->w, y % tile->h); });
    return s;
}

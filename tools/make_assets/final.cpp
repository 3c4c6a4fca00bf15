// The final picture: fireworks and confetti over a night sky, congratulations, and a room of
// crates all standing on their targets around the man.
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "layout.h"
#include "palette.h"
#include "scenery.h"
#include "screens.h"

namespace {

// Seed of every hashed placement in the sky, stars and confetti, and the base the bursts count up
// from; changing it moves them all.
constexpr int kSkySeed = 71;
constexpr double kPi = 3.14159265358979323846;

// Sizes are font points and the Y values are the rows where each line of text is placed; the quiet
// zones below are built from these Y values.
constexpr int kTitleSize = 120;
constexpr int kTitleY = 70;
constexpr int kLineSize = 36;
constexpr int kLineY = 262;
constexpr int kThanksSize = 28;
constexpr int kThanksY = 540;

// The room is drawn at twice the cell size.
constexpr int kRoomFactor = 2;
// A crate on its target for each level won, the man in the middle of the row.
const std::vector<std::string> kDoneRoom = {
    std::string(NUMAR_NIVELURI / 2, '*') + "v" +
        std::string(NUMAR_NIVELURI - NUMAR_NIVELURI / 2, '*'),
};
constexpr int kRoomY = 392;

constexpr Rgb kSkyTop{40, 28, 74};
constexpr Rgb kSkyBottom{10, 10, 26};

// A firework drawn around centre, its rays reaching up to radius pixels.
struct Burst {
    Point centre;
    double radius;
    Rgb colour;
};

const Burst kBursts[] = {
    {{150, 150}, 105, {255, 200, 90}}, {{880, 130}, 115, {110, 220, 230}},
    {{70, 400}, 55, {250, 150, 80}},   {{960, 390}, 55, {200, 160, 250}},
    {{100, 660}, 75, {250, 120, 170}}, {{930, 660}, 80, {150, 230, 120}},
    {{512, 690}, 80, {255, 214, 120}},
};

// Cycled by piece index, so neighbouring pieces in the loop differ in colour.
const Rgb kConfetti[] = {{255, 204, 80},  {240, 90, 90},   {90, 200, 240},
                         {130, 220, 110}, {245, 140, 200}, {250, 250, 240}};

// No confetti falls on the lines of text, so that they read cleanly.
const Bounds kQuietZones[] = {
    {180, kTitleY, WINDOW_WIDTH - 180, kTitleY + 150},
    {200, kLineY - 6, WINDOW_WIDTH - 200, kLineY + 50},
    {310, kThanksY - 8, WINDOW_WIDTH - 310, kThanksY + 40},
};

// Half-open rectangles, as Bounds are elsewhere.
bool in_quiet_zone(Point p) {
    for (const Bounds& b : kQuietZones) {
        if (p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1) {
            return true;
        }
    }
    return false;
}

// A radial gradient centred across the window at 40% of its height; t reaches 1 at a normalised
// distance of 0.625 (1.6 times 0.625 is 1), beyond which the sky is the bottom colour.
void draw_sky(SDL_Surface* s) {
    recolour(s, [](int x, int y, Rgb) {
        double dx = (x - WINDOW_WIDTH / 2.0) / WINDOW_WIDTH;
        double dy = (y - WINDOW_HEIGHT * 0.4) / WINDOW_HEIGHT;
        double t = std::min(1.0, 1.6 * std::sqrt(dx * dx + dy * dy));
        return mix(kSkyTop, kSkyBottom, t);
    });
}

// Position and brightness take different y slots of hash01 for the same i, so each star is
// repeatable; brightness lies in [0.25, 1), and stars above 0.9 get a faint cross.
void draw_stars(SDL_Surface* s) {
    constexpr int kStars = 260;
    for (int i = 0; i < kStars; ++i) {
        int x = static_cast<int>(hash01(i, 0, kSkySeed) * WINDOW_WIDTH);
        int y = static_cast<int>(hash01(i, 1, kSkySeed) * WINDOW_HEIGHT);
        double bright = 0.25 + 0.75 * hash01(i, 2, kSkySeed);
        blend_pixel(s, x, y, kWhite, bright);
        if (bright > 0.9) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                blend_pixel(s, x + dx, y + dy, kWhite, 0.4);
            }
        }
    }
}

void draw_burst(SDL_Surface* s, const Burst& b, int seed) {
    constexpr int kRays = 28;
    constexpr int kSparks = 9;
    draw(s, ellipse(b.centre.x, b.centre.y, b.radius * 0.5, b.radius * 0.5), b.colour, 0.06);
    draw(s, ellipse(b.centre.x, b.centre.y, b.radius * 0.25, b.radius * 0.25), b.colour, 0.08);
    for (int i = 0; i < kRays; ++i) {
        double angle = 2 * kPi * (i + 0.3 * hash01(i, 0, seed)) / kRays;
        double reach = b.radius * (0.75 + 0.25 * hash01(i, 1, seed));
        for (int k = 1; k <= kSparks; ++k) {
            double t = static_cast<double>(k) / kSparks;
            double r = 1.0 + 1.6 * t;
            Point p{b.centre.x + std::cos(angle) * reach * t,
                    b.centre.y + std::sin(angle) * reach * t};
            draw(s, ellipse(p.x, p.y, r, r), mix(b.colour, kWhite, 0.5 * (1 - t)), 0.2 + 0.8 * t);
        }
    }
}

// Each piece is a rotated rectangle: u runs along angle with half-length w, v across it with
// half-height h, and its corners are c ± u ± v. A piece whose centre falls in a quiet zone is
// skipped, not moved, so fewer than 140 may appear.
void draw_confetti(SDL_Surface* s) {
    constexpr int kPieces = 140;
    for (int i = 0; i < kPieces; ++i) {
        Point c{hash01(i, 3, kSkySeed) * WINDOW_WIDTH, hash01(i, 4, kSkySeed) * WINDOW_HEIGHT};
        if (in_quiet_zone(c)) {
            continue;
        }
        double angle = hash01(i, 5, kSkySeed) * kPi;
        double w = 3 + 4 * hash01(i, 6, kSkySeed);
        double h = 2 + 2 * hash01(i, 7, kSkySeed);
        Point u{std::cos(angle) * w, std::sin(angle) * w};
        Point v{-std::sin(angle) * h, std::cos(angle) * h};
        Rgb colour = kConfetti[i % (sizeof(kConfetti) / sizeof(kConfetti[0]))];
        draw(s,
             polygon({{c.x - u.x - v.x, c.y - u.y - v.y},
                      {c.x + u.x - v.x, c.y + u.y - v.y},
                      {c.x + u.x + v.x, c.y + u.y + v.y},
                      {c.x - u.x + v.x, c.y - u.y + v.y}}),
             colour, 0.9);
    }
}

// A shadow, a rim and a gold gradient, three rounded rectangles, behind the room centred across
// the window; w and h are the room's size in pixels at kRoomFactor, and the shadow reaches further
// below than above.
void draw_done_room(SDL_Surface* s, const CellArt& art) {
    int w = static_cast<int>(kDoneRoom[0].size()) * CELL_SIZE * kRoomFactor;
    int h = static_cast<int>(kDoneRoom.size()) * CELL_SIZE * kRoomFactor;
    int x = (WINDOW_WIDTH - w) / 2;
    draw(s, round_rect(x - 12, kRoomY - 6, w + 24, h + 24, 12), kBlack, 0.45);
    draw(s, round_rect(x - 6, kRoomY - 6, w + 12, h + 12, 8), kTitleRim);
    draw(s, round_rect(x - 4, kRoomY - 4, w + 8, h + 8, 6),
         vertical(kGold, kGoldDeep, kRoomY, kRoomY + h));
    draw_room(s, art, kDoneRoom, x, kRoomY, kRoomFactor);
}

}  // namespace

// Drawn back to front: sky, stars, bursts and confetti, then the text and the room over them; the
// surface comes from new_canvas.
SDL_Surface* make_final(FontBook& book, const CellArt& art) {
    SDL_Surface* s = new_canvas(WINDOW_WIDTH, WINDOW_HEIGHT, kSkyBottom);
    draw_sky(s);
    draw_stars(s);
    // Each burst takes the next seed up from the sky's, so no two bursts share jitter.
    int seed = kSkySeed;
    for (const Burst& b : kBursts) {
        draw_burst(s, b, ++seed);
    }
    draw_confetti(s);
    headline(s, font(book, kTitleSize, TTF_STYLE_BOLD), "Felicitări!", WINDOW_WIDTH / 2, kTitleY,
             kGold, kGoldDeep, kTitleRim);
    // Drawn twice: first 2 pixels lower in black at 0.6 as a shadow, then in cream on top.
    centred_text(s, font(book, kLineSize), "Ai terminat toate cele zece niveluri.",
                 WINDOW_WIDTH / 2, kLineY + 2, kBlack, 0.6);
    centred_text(s, font(book, kLineSize), "Ai terminat toate cele zece niveluri.",
                 WINDOW_WIDTH / 2, kLineY, kCream);
    draw_done_room(s, art);
    centred_text(s, font(book, kThanksSize), "Mulțumim că ai jucat Pellimar!", WINDOW_WIDTH / 2,
                 kThanksY, kGold);
    return s;
}

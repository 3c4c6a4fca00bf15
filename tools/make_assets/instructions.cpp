// The instructions picture: a framed sheet of paper explaining the goal, the keys and the levels.
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "layout.h"
#include "palette.h"
#include "scenery.h"
#include "screens.h"

namespace {

// Seed for both noise calls in draw_sheet, which gives the paper texture its pattern.
constexpr int kPaperSeed = 53;
// Width of the wooden border that shows around the paper: the paper is inset by this much on every
// side.
constexpr int kFrame = 7;
constexpr int kCornerRadius = 16;

// Text margins, 60 pixels in from each side. kColumnX starts the right-hand column, whose
// paragraphs wrap to kRight - kColumnX.
constexpr int kLeft = 60;
constexpr int kRight = kInstrW - 60;
constexpr int kColumnX = 572;

constexpr int kTitleSize = 40;
constexpr int kHeadingSize = 25;
constexpr int kBodySize = 20;
constexpr int kLineHeight = 27;
constexpr int kHeadingGap = 38;
constexpr int kKeyLabelSize = 19;
constexpr int kFarewellSize = 22;

constexpr Rgb kHeadingInk{150, 62, 28};
constexpr Rgb kRule{206, 184, 150};
constexpr Rgb kKeyFace{250, 247, 238};
constexpr Rgb kKeySide{206, 198, 184};
constexpr Rgb kKeyEdge{120, 108, 96};

constexpr int kTitleY = 76;
constexpr int kGoalY = 136;
constexpr int kLegendY = 276;
constexpr int kLegendStep = 206;
constexpr int kLegendFactor = 2;
constexpr int kSectionsY = 378;
constexpr int kKeyRowStep = 52;
constexpr int kKeySize = 38;
// The key's top face; its lower lip shows the key's side.
constexpr int kKeyFaceHeight = kKeySize - 8;
constexpr int kKeyGap = 6;
constexpr int kFarewellY = 606;

// Paints in layers, each over the last: a dark wooden rim, a wood gradient inset by 2, the paper
// inset by kFrame, then a faint dark ring over the paper's outer 2 pixels so its edge looks
// shaded.
void draw_sheet(SDL_Surface* s) {
    constexpr double kW = kInstrW;
    constexpr double kH = kInstrH;
    draw(s, round_rect(0, 0, kW, kH, kCornerRadius), kWoodEdge);
    draw(s, round_rect(2, 2, kW - 4, kH - 4, kCornerRadius - 2), vertical(kWood, kWoodDeep, 0, kH));
    Shape paper = round_rect(kFrame, kFrame, kW - 2 * kFrame, kH - 2 * kFrame, kCornerRadius - 6);
    draw(s, paper, [](int x, int y) {
        // Subtracting 0.5 centres each noise term. With the small weights, the scale factor stays
        // close to 1.0 and the paper close to kPaper.
        double fibre = smooth_noise(x, y, 24, 1 << 16, kPaperSeed) - 0.5;
        double grain = hash01(x, y, kPaperSeed) - 0.5;
        return scale(kPaper, 1.0 + 0.025 * fibre + 0.015 * grain);
    });
    draw(s,
         minus(paper, round_rect(kFrame + 2, kFrame + 2, kW - 2 * kFrame - 4, kH - 2 * kFrame - 4,
                                 kCornerRadius - 8)),
         kWoodEdge, 0.25);
}

// A 2-pixel line across the text width with an amber diamond on it. The diamond runs from y - 6 to
// y + 8 and its side points are at y + 1, the middle of the line.
void draw_rule(SDL_Surface* s, int y) {
    constexpr double kMid = kInstrW / 2.0;
    draw(s, rect(kLeft, y, kRight - kLeft, 2), kRule);
    draw(s, polygon({{kMid, y - 6.0}, {kMid + 7, y + 1.0}, {kMid, y + 8.0}, {kMid - 7, y + 1.0}}),
         kAmber);
}

// Draws a paragraph broken into lines no wider than `width`.
void draw_paragraph(SDL_Surface* s, FontBook& book, const std::string& text, int x, int y,
                    int width) {
    TTF_Font* f = font(book, kBodySize);
    for (const std::string& line : wrapped(f, text, width)) {
        draw_text(s, f, line, x, y, kPaperInk);
        y += kLineHeight;
    }
}

void draw_heading(SDL_Surface* s, FontBook& book, const std::string& text, int x, int y) {
    draw_text(s, font(book, kHeadingSize, TTF_STYLE_BOLD), text, x, y, kHeadingInk);
}

void draw_goal(SDL_Surface* s, FontBook& book) {
    draw_heading(s, book, "Scopul jocului", kLeft, kGoalY);
    draw_paragraph(s, book,
                   "Împinge fiecare ladă pe un loc marcat: nivelul este câștigat când toate "
                   "lăzile stau pe locurile marcate. Lăzile se pot doar împinge, niciodată "
                   "trage, și numai câte una: o ladă nu trece printr-un zid și nici peste o "
                   "altă ladă.",
                   kLeft, kGoalY + kHeadingGap, kRight - kLeft);
}

// Each item is drawn as a one-cell room scaled by kLegendFactor. A kWoodEdge square 2 pixels
// larger on each side goes down first, so only a frame remains around the tile.
void draw_legend(SDL_Surface* s, FontBook& book, const CellArt& art) {
    struct Item {
        char cell;
        const char* caption;
    };
    const Item items[] = {
        {'v', "omulețul"}, {'$', "o ladă"}, {'.', "un loc marcat"}, {'*', "ladă la locul ei"}};
    constexpr int kTile = CELL_SIZE * kLegendFactor;
    int x = kLeft;
    for (const Item& item : items) {
        draw(s, rect(x - 2, kLegendY - 2, kTile + 4, kTile + 4), kWoodEdge);
        draw_room(s, art, {std::string(1, item.cell)}, x, kLegendY, kLegendFactor);
        // The caption starts 12 pixels right of the tile, with its top 12 pixels above the tile's
        // middle.
        draw_text(s, font(book, kBodySize), item.caption, x + kTile + 12, kLegendY + kTile / 2 - 12,
                  kPaperInk);
        x += kLegendStep;
    }
}

// Three stacked rounded rectangles: the dark edge, the side inset by 1, then the face from y + 2,
// shaded from white at its top to kKeyFace at its bottom.
void draw_keycap(SDL_Surface* s, int x, int y, int w) {
    draw(s, round_rect(x, y, w, kKeySize, 7), kKeyEdge);
    draw(s, round_rect(x + 1, y + 1, w - 2, kKeySize - 2, 6), kKeySide);
    draw(s, round_rect(x + 3, y + 2, w - 6, kKeyFaceHeight, 5),
         vertical(kWhite, kKeyFace, y, y + kKeyFaceHeight));
}

void draw_key(SDL_Surface* s, FontBook& book, int x, int y, int w, const std::string& label) {
    draw_keycap(s, x, y, w);
    TTF_Font* f = font(book, kKeyLabelSize, TTF_STYLE_BOLD);
    // The label is centred vertically in the space left after the font's ascent. For example, an
    // ascent of 18 gives y + 2 + (30 - 18) / 2 = y + 8.
    centred_text(s, f, label, x + w / 2, y + 2 + (kKeyFaceHeight - TTF_FontAscent(f)) / 2,
                 kPaperInk);
}

// An arrow key: a blank key with a triangle pointing `dx`, `dy`.
void draw_arrow_key(SDL_Surface* s, int x, int y, int dx, int dy) {
    draw_keycap(s, x, y, kKeySize);
    double cx = x + kKeySize / 2.0;
    double cy = y + 2 + kKeyFaceHeight / 2.0;
    constexpr double kTip = 8;
    constexpr double kHalf = 7;
    Point tip{cx + dx * kTip, cy + dy * kTip};
    Point a{cx - dx * kTip * 0.6 - dy * kHalf, cy - dy * kTip * 0.6 + dx * kHalf};
    Point b{cx - dx * kTip * 0.6 + dy * kHalf, cy - dy * kTip * 0.6 - dx * kHalf};
    draw(s, polygon({tip, a, b}), kPaperInk);
}

void draw_keys(SDL_Surface* s, FontBook& book) {
    draw_heading(s, book, "Tastele", kLeft, kSectionsY);
    int y = kSectionsY + kHeadingGap;
    // Up, down, left, right, placed side by side kKeySize + kKeyGap apart.
    const int arrows[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        draw_arrow_key(s, kLeft + i * (kKeySize + kKeyGap), y, arrows[i][0], arrows[i][1]);
    }
    // One text column shared by all three rows: 60 + 4 * 44 + 14 = 250. It stays clear of the
    // widest key, Esc, which is 61 pixels wide.
    int text_x = kLeft + 4 * (kKeySize + kKeyGap) + 14;
    draw_text(s, font(book, kBodySize), "mută omulețul câte un pas", text_x, y + 7, kPaperInk);
    y += kKeyRowStep;
    draw_key(s, book, kLeft, y, kKeySize, "R");
    draw_text(s, font(book, kBodySize), "reia nivelul de la început", text_x, y + 7, kPaperInk);
    y += kKeyRowStep;
    draw_key(s, book, kLeft, y, kKeySize * 3 / 2 + 4, "Esc");
    draw_text(s, font(book, kBodySize), "te întoarce la meniu", text_x, y + 7, kPaperInk);
}

void draw_levels(SDL_Surface* s, FontBook& book) {
    draw_heading(s, book, "Nivelurile", kColumnX, kSectionsY);
    draw_paragraph(s, book,
                   "Jocul are zece niveluri, jucate unul după altul: când toate lăzile sunt "
                   "așezate, urmează nivelul următor. Esc oprește jocul, iar un nou Start îl "
                   "reia de la primul nivel.",
                   kColumnX, kSectionsY + kHeadingGap, kRight - kColumnX);
}

}  // namespace

SDL_Surface* make_instructions(FontBook& book, SDL_Surface* menu_background, const CellArt& art) {
    // Cropping the menu background at the instructions' place keeps the menu showing outside the
    // sheet's rounded corners.
    SDL_Surface* s = crop(menu_background, INSTR_X, INSTR_Y, kInstrW, kInstrH);
    draw_sheet(s);
    // Just below the prompt band, so the band itself stays plain paper.
    draw_rule(s, kPromptBandBottom + 6);
    centred_text(s, font(book, kTitleSize, TTF_STYLE_BOLD), "Instrucțiuni", kInstrW / 2, kTitleY,
                 kPaperInk);
    draw_goal(s, book);
    draw_legend(s, book, art);
    // 18 pixels below the legend's tiles, separating them from the keys and levels sections.
    draw_rule(s, kLegendY + CELL_SIZE * kLegendFactor + 18);
    draw_keys(s, book);
    draw_levels(s, book);
    centred_text(s, font(book, kFarewellSize, TTF_STYLE_BOLD), "Spor la joc!", kInstrW / 2,
                 kFarewellY, kHeadingInk);
    return s;
}

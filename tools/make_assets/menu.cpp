// The menu background, a dimmed room of the game under its title, and the three buttons.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "layout.h"
#include "palette.h"
#include "scenery.h"
#include "screens.h"

namespace {

// The room behind the menu, its cells enlarged twice so that 16 x 12 of them fill the window;
// its middle columns stay empty floor for the title and the buttons.
constexpr int kMenuRoomFactor = 2;
// clang-format off
const std::vector<std::string> kMenuRoom = {
    "################",
    "#              #",
    "# *          . #",
    "# #          $ #",
    "#              #",
    "#  >$      .*  #",
    "#              #",
    "# .          $ #",
    "# ##        ## #",
    "# *$        .* #",
    "#              #",
    "################",
};
// clang-format on

constexpr int kTitleSize = 132;
constexpr int kTitleY = 40;
constexpr int kTaglineSize = 28;
constexpr int kTaglineY = 206;
static_assert(kTaglineY + kTaglineSize * 6 / 5 < kTitleLimitY,
              "the tagline must stay above the buttons");

// The quiet panel behind the buttons.
constexpr int kPanelMargin = 44;
constexpr int kPanelRadius = 18;

constexpr int kButtonRadius = 12;
constexpr int kLabelSize = 26;

// Darkens the room, most strongly in the middle where the title and buttons stand.
void dim_room(SDL_Surface* s) {
    recolour(s, [](int x, int y, Rgb c) {
        double dx = (x - WINDOW_WIDTH / 2.0) / (WINDOW_WIDTH * 0.42);
        double dy = (y - WINDOW_HEIGHT / 2.0) / (WINDOW_HEIGHT * 0.55);
        double centre = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
        return mix(scale(c, 0.72), kNight, 0.42 + 0.40 * centre);
    });
}

void draw_button_panel(SDL_Surface* s) {
    double x = BUTON_X - kPanelMargin;
    double y = BUTON_START_Y - kPanelMargin;
    double w = BUTON_W + 2 * kPanelMargin;
    double h = BUTON_IESI_Y + BUTON_H - BUTON_START_Y + 2 * kPanelMargin;
    draw(s, round_rect(x, y, w, h, kPanelRadius), kBlack, 0.38);
    draw(s,
         minus(round_rect(x, y, w, h, kPanelRadius),
               round_rect(x + 2, y + 2, w - 4, h - 4, kPanelRadius - 2)),
         kGoldDeep, 0.45);
}

}  // namespace

SDL_Surface* make_menu_background(FontBook& book, const CellArt& art) {
    SDL_Surface* s = new_canvas(WINDOW_WIDTH, WINDOW_HEIGHT, kNight);
    draw_room(s, art, kMenuRoom, 0, 0, kMenuRoomFactor);
    dim_room(s);
    draw_button_panel(s);
    headline(s, font(book, kTitleSize, TTF_STYLE_BOLD), "Pellimar", WINDOW_WIDTH / 2, kTitleY,
             kGold, kGoldDeep, kTitleRim);
    centred_text(s, font(book, kTaglineSize), "Împinge toate lăzile la locul lor", WINDOW_WIDTH / 2,
                 kTaglineY, kCream, 0.9);
    return s;
}

SDL_Surface* make_button(FontBook& book, SDL_Surface* menu_background, int y,
                         const std::string& label) {
    SDL_Surface* s = crop(menu_background, BUTON_X, y, BUTON_W, BUTON_H);
    constexpr double kW = BUTON_W;
    constexpr double kH = BUTON_H;
    draw(s, round_rect(2, 5, kW - 4, kH - 6, kButtonRadius), kBlack, 0.5);
    draw(s, round_rect(1, 1, kW - 2, kH - 6, kButtonRadius), kWoodEdge);
    draw(s, round_rect(3, 3, kW - 6, kH - 10, kButtonRadius - 2),
         vertical(kButtonTop, kButtonBottom, 3, kH - 7));
    draw(s, round_rect(6, 4, kW - 12, (kH - 10) / 2.0, kButtonRadius - 4), kWhite, 0.22);
    TTF_Font* f = font(book, kLabelSize, TTF_STYLE_BOLD);
    int text_y = static_cast<int>((kH - 5 - TTF_FontHeight(f)) / 2);
    centred_text(s, f, label, BUTON_W / 2, text_y + 1, kButtonEmboss, 0.6);
    centred_text(s, f, label, BUTON_W / 2, text_y, kButtonInk);
    return s;
}

// The main menu's drawing and hit test, and the instructions screen's events and surfaces.
#include "menu/menu.h"

#include <SDL.h>

#include "fixture.h"
#include "menu/instr.h"
#include "seams.h"
#include "shell/desktop.h"

namespace {

using MenuTest = GameTest;

TEST(HitTest, OnlyPointsStrictlyInsideAButtonHitIt) {
    initbutoane();
    // Buttons 1, 2 and 4 span x 413 to 611, and y 301 to 349, 401 to 449 and 501 to 549. The edge
    // pixels 412, 612, 300, 350 and so on miss, as do the gaps at 375 and 475, points off the
    // window and negative points.
    const struct {
        int x, y, code;
    } points[] = {
        {413, 301, 1}, {611, 349, 1}, {500, 325, 1},  {412, 325, 0},   {612, 325, 0},
        {500, 300, 0}, {500, 350, 0}, {500, 425, 2},  {413, 401, 2},   {611, 449, 2},
        {500, 400, 0}, {500, 450, 0}, {500, 525, 4},  {413, 501, 4},   {611, 549, 4},
        {412, 525, 0}, {500, 550, 0}, {500, 375, 0},  {500, 475, 0},   {0, 0, 0},
        {700, 425, 0}, {-5, -5, 0},   {-500, 325, 0}, {5000, 5000, 0}, {1023, 767, 0},
    };
    for (const auto& p : points) {
        EXPECT_EQ(butoane(p.x, p.y), p.code) << p.x << "," << p.y;
    }
}

TEST_F(MenuTest, TheMenuDrawsItsFourPicturesAndPresentsOnce) {
    incarca_butoane();
    initbutoane();
    // The second visit shows that drawing the menu again still presents once and shows the same
    // pictures.
    for (int visit = 0; visit < 2; visit++) {
        fill_screen(0, 0, 0);
        clear_seams();
        meniu();
        EXPECT_EQ(flip_count, 1);
        EXPECT_TRUE(screen_shows(0, 0, {background}));
        // The offsets check the background near (900, 700) and each button's bottom-right cell, so
        // each whole picture is on screen, not only its top-left corner.
        EXPECT_TRUE(screen_shows(0, 0, {background}, 900, 700));
        for (const auto& [y, picture] : {std::pair{BUTON_START_Y, buton_start},
                                         {BUTON_INSTRUCTIUNI_Y, buton_instructiuni},
                                         {BUTON_IESI_Y, buton_iesi}}) {
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(screen_shows(BUTON_X, y, {picture}));
            EXPECT_TRUE(
                screen_shows(BUTON_X, y, {picture}, BUTON_W - CELL_SIZE, BUTON_H - CELL_SIZE));
            EXPECT_FALSE(screen_shows(0, 0, {background}, BUTON_X + CELL_SIZE, y))
                << "the button lies over the background";
        }
    }
}

// The events queued after instr returned, by type and button.
std::vector<std::pair<int, int>> remaining_events() {
    // Key events are listed by key symbol and all other events by button number, so the list can
    // be compared with expected pairs.
    std::vector<std::pair<int, int>> left;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        left.emplace_back(
            e.type, e.type == SDL_KEYDOWN ? static_cast<int>(e.key.keysym.sym) : e.button.button);
    }
    return left;
}

TEST_F(MenuTest, OnlyARightClickOrEscHeldLeaveTheInstructions) {
    // Left, middle and wheel clicks, two keys and a quit are all ignored. Only the right button
    // press ends instr, which leaves its release and the left click after it still queued.
    push_mouse(SDL_BUTTON_LEFT, 500, 325);
    push_mouse(SDL_BUTTON_MIDDLE, 500, 325);
    push_mouse(SDL_BUTTON_WHEELUP, 500, 325);
    push_mouse(SDL_BUTTON_WHEELDOWN, 500, 325);
    push_key(SDLK_a);
    push_key(SDLK_RETURN);
    push_quit();
    push_mouse(SDL_BUTTON_RIGHT, 10, 10);
    push_mouse(SDL_BUTTON_RIGHT, 10, 10, SDL_MOUSEBUTTONUP);
    push_mouse(SDL_BUTTON_LEFT, 500, 325);
    clear_seams();
    instr();
    EXPECT_EQ(flip_count, 1);
    const std::vector<std::pair<int, int>> behind = {{SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT},
                                                     {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT}};
    EXPECT_EQ(remaining_events(), behind) << "what follows the right click stays queued";

    // Esc held down when a drain ends leaves too, after the whole queue was drained.
    push_mouse(SDL_BUTTON_LEFT, 500, 325);
    push_key(SDLK_ESCAPE, KMOD_NONE, SDL_KEYUP);
    // Esc counts as held through keystates, not through the KEYUP event, which is only there to be
    // drained. With it set, instr drains the whole queue and returns.
    keystates[SDLK_ESCAPE] = 1;
    instr();
    keystates[SDLK_ESCAPE] = 0;
    EXPECT_TRUE(remaining_events().empty());
}

TEST_F(MenuTest, TheInstructionsShowTheirPictureAndPromptAndFreeThem) {
    incarca_butoane();
    initbutoane();
    meniu();
    // The count is taken after the menu is drawn, so only surfaces that instr makes or frees can
    // change it.
    const std::size_t before = live_surfaces();
    SDL_Surface* shown = nullptr;
    // The frame is copied at presentation time, because instr has already returned by the time the
    // test can look at the screen.
    on_flip = [&] { shown = SDL_DisplayFormat(screen); };
    push_mouse(SDL_BUTTON_RIGHT, 10, 10);
    instr();
    on_flip = nullptr;
    ASSERT_NE(shown, nullptr);
    SDL_Surface* picture = load_image("images/instructiuni.bmp");
    ASSERT_NE(picture, nullptr);
    // The picture sits at (40, 55); the prompt's dark grey glyphs lie over it from (100, 80).
    EXPECT_EQ(pixel_at(shown, INSTR_X + 3, INSTR_Y + 3), pixel_at(picture, 3, 3));
    const Uint32 grey =
        SDL_MapRGB(screen->format, PROMPT_COLOUR.r, PROMPT_COLOUR.g, PROMPT_COLOUR.b);
    // The prompt's area, 560 by 24 pixels from PROMPT_X, PROMPT_Y, must hold over 500 pixels of
    // exactly the prompt colour. Counting pixels, rather than matching a pixel map, keeps the
    // check independent of the font's glyph shapes.
    int grey_pixels = 0;
    for (int y = PROMPT_Y; y < PROMPT_Y + 24; y++) {
        for (int x = PROMPT_X; x < PROMPT_X + 560; x++) {
            grey_pixels += pixel_at(shown, x, y) == grey ? 1 : 0;
        }
    }
    EXPECT_GT(grey_pixels, 500);
    EXPECT_EQ(pixel_at(shown, 20, 20), pixel_at(background, 20, 20)) << "the menu shows around";
    SDL_FreeSurface(picture);
    SDL_FreeSurface(shown);
    // The instructions picture and the prompt are freed and their pointers cleared on leaving.
    // Thirty more visits must then leave the live surface count where it was.
    EXPECT_EQ(background_instr, nullptr);
    EXPECT_EQ(message, nullptr);
    for (int visit = 0; visit < 30; visit++) {
        push_mouse(SDL_BUTTON_RIGHT, 10, 10);
        instr();
    }
    EXPECT_EQ(live_surfaces(), before);
}

TEST_F(MenuTest, WithoutAFontTheInstructionsStillOpenAndClose) {
    // The font is closed and nulled, and instr must still present once and make no prompt surface.
    TTF_CloseFont(font);
    font = nullptr;
    const std::size_t before = live_surfaces();
    push_mouse(SDL_BUTTON_RIGHT, 10, 10);
    clear_seams();
    instr();
    EXPECT_EQ(flip_count, 1);
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(live_surfaces(), before);
}

}  // namespace

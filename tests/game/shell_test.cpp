// Loading and drawing pictures: formats, failures and the magenta colour key.
#include <SDL.h>

#include <csignal>
#include <fstream>

#include "fixture.h"
#include "shell/desktop.h"

namespace {

constexpr int HALF = CELL_SIZE / 2;

// Writes a 24-bit cell picture whose left half is magenta and right half blue.
void write_half_magenta(const std::string& file) {
    // Pictures are written 24 bits deep so that loading them has something to convert to the
    // 32-bit screen format.
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, CELL_SIZE, CELL_SIZE, 24, 0xFF0000,
                                                0x00FF00, 0x0000FF, 0);
    SDL_Rect left = {0, 0, HALF, CELL_SIZE};
    SDL_Rect right = {HALF, 0, HALF, CELL_SIZE};
    SDL_FillRect(picture, &left, SDL_MapRGB(picture->format, 255, 0, 255));
    SDL_FillRect(picture, &right, SDL_MapRGB(picture->format, 0, 0, 255));
    // The file takes the place of the game's own picture of that name in the working images
    // folder.
    SDL_SaveBMP(picture, file.c_str());
    SDL_FreeSurface(picture);
}

using ShellTest = GameTest;

// Bit depth and colour masks matching the screen show that load_image hands back a converted
// surface rather than the picture as the file held it.
TEST_F(ShellTest, LoadImageConvertsToTheScreenFormatOrGivesNull) {
    SDL_Surface* picture = load_image("images/wall.bmp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->format->BitsPerPixel, screen->format->BitsPerPixel);
    EXPECT_EQ(picture->format->Rmask, screen->format->Rmask);
    EXPECT_EQ(picture->format->Gmask, screen->format->Gmask);
    EXPECT_EQ(picture->format->Bmask, screen->format->Bmask);
    SDL_FreeSurface(picture);

    // A file that begins like a bitmap but holds no valid picture must give null, just as a
    // missing file does.
    std::ofstream(dir_ + "/images/not_a_picture.bmp") << "BM but not really a bitmap";
    EXPECT_EQ(load_image("images/missing.bmp"), nullptr);
    EXPECT_EQ(load_image("images/not_a_picture.bmp"), nullptr);
}

TEST_F(ShellTest, OnlyTheBoxAndTheManAreDrawnThroughTheirMagenta) {
    // The pictures already loaded are freed first, so that init and load_play_pictures read the
    // half-magenta files written next instead of the game's own.
    clean_up();
    for (const char* file : {"box", "omulet", "wall", "centru", "fundal"}) {
        write_half_magenta(dir_ + "/images/" + file + ".bmp");
    }
    ASSERT_TRUE(init());
    load_play_pictures();
    const struct {
        SDL_Surface* picture;
        bool keyed;
    } cases[] = {{cutie, true}, {omulet, true}, {wall, false}, {centru, false}, {fundal, false}};
    const Uint32 green = SDL_MapRGB(screen->format, 0, 255, 0);
    const Uint32 magenta = SDL_MapRGB(screen->format, 255, 0, 255);
    const Uint32 blue = SDL_MapRGB(screen->format, 0, 0, 255);
    for (const auto& c : cases) {
        // The green fill is what shows through wherever the colour key applies; where it does not,
        // the magenta pixels are copied as they are.
        fill_screen(0, 255, 0);
        apply_surface(0, 0, c.picture, screen);
        EXPECT_EQ(pixel_at(screen, 0, 0), c.keyed ? green : magenta);
        // The bottom of the last magenta column shows the key covers the whole left half, not only
        // a corner.
        EXPECT_EQ(pixel_at(screen, HALF - 1, CELL_SIZE - 1), c.keyed ? green : magenta);
        // The first blue column is drawn in every case, so the key hides magenta alone.
        EXPECT_EQ(pixel_at(screen, HALF, 0), blue);
    }
}

TEST_F(ShellTest, DrawingANullPictureChangesNothing) {
    fill_screen(10, 20, 30);
    // The second call lands over the point checked below, so a null picture must draw nothing
    // anywhere.
    apply_surface(0, 0, nullptr, screen);
    apply_surface(100, 100, nullptr, screen);
    const Uint32 colour = SDL_MapRGB(screen->format, 10, 20, 30);
    EXPECT_EQ(pixel_at(screen, 0, 0), colour);
    EXPECT_EQ(pixel_at(screen, 120, 120), colour);
}

TEST_F(ShellTest, StartUpLoadsEveryPlayPictureAndTheFont) {
    // The fixture has already run start-up, so each global picture must be loaded before the test
    // body begins.
    for (SDL_Surface* picture : {wall, cutie, centru, tema, fundal, omulet, final}) {
        EXPECT_NE(picture, nullptr);
    }
    EXPECT_NE(font, nullptr);
    EXPECT_EQ(SDL_GetVideoSurface(), screen);
    char* caption = nullptr;
    SDL_WM_GetCaption(&caption, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption, "Pellimar");
    EXPECT_EQ(screen->w, 1024);
    EXPECT_EQ(screen->h, 768);
    EXPECT_EQ(screen->format->BitsPerPixel, 32);
}

// SDL makes Ctrl+C and a request to terminate a close request, which the game honours only at the
// menu and after its pause; once it has started they keep their default action and end it at once.
TEST_F(ShellTest, StartUpLeavesCtrlCAndTerminateTheirDefaultAction) {
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        // With a null new action, sigaction only reads the handler currently installed.
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

}  // namespace

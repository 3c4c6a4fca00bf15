// Checks the pictures that tools/make_assets writes: sizes, colour keys, opaque cells, tiling.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "layout.h"
#include "shell/pictures.h"

namespace {

constexpr Uint32 kMagenta =
    static_cast<Uint32>(KEY_COLOUR.r) << 16 | KEY_COLOUR.g << 8 | KEY_COLOUR.b;
constexpr int kLightPaper = 200;

struct Size {
    int w;
    int h;
};

// The size each picture must have to fill the place the game draws it at: a cell, the window, a
// button's rectangle or the instructions' frame.
Size size_of(Poza poza) {
    switch (poza) {
        case Poza::wall:
        case Poza::cutie:
        case Poza::centru:
        case Poza::fundal:
        case Poza::omulet:
        case Poza::om_sus:
        case Poza::om_jos:
        case Poza::om_dreapta:
        case Poza::om_stanga:
            return {CELL_SIZE, CELL_SIZE};
        case Poza::tema:
        case Poza::final:
        case Poza::background:
            return {WINDOW_WIDTH, WINDOW_HEIGHT};
        case Poza::buton_start:
        case Poza::buton_instructiuni:
        case Poza::buton_iesi:
            return {BUTON_W, BUTON_H};
        case Poza::background_instr:
            return {kInstrW, kInstrH};
    }
    return {0, 0};
}

// A picture read as the game reads it, its pixels as 0xRRGGBB row by row.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<Uint32> rgb;
    Uint32 at(int x, int y) const { return rgb[static_cast<size_t>(y * w + x)]; }
};

Picture load(const std::string& file) {
    Picture p;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> bmp(
        SDL_LoadBMP((std::string(GAME_DIR) + "/" + file).c_str()), SDL_FreeSurface);
    if (!bmp) {
        return p;
    }
    p.w = bmp->w;
    p.h = bmp->h;
    SDL_LockSurface(bmp.get());
    int bytes = bmp->format->BytesPerPixel;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            Uint32 raw = 0;
            SDL_memcpy(&raw, static_cast<Uint8*>(bmp->pixels) + y * bmp->pitch + x * bytes, bytes);
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(raw, bmp->format, &r, &g, &b);
            p.rgb.push_back(static_cast<Uint32>(r) << 16 | g << 8 | b);
        }
    }
    SDL_UnlockSurface(bmp.get());
    return p;
}

int count_magenta(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += p.at(x, y) == kMagenta;
        }
    }
    return n;
}

class CataloguePicture : public testing::TestWithParam<FisaPozei> {};

TEST_P(CataloguePicture, LoadsAtItsSize) {
    Picture p = load(GetParam().fisier);
    EXPECT_EQ(p.w, size_of(GetParam().poza).w);
    EXPECT_EQ(p.h, size_of(GetParam().poza).h);
}

// Keyed pictures show what lies beneath them around their figure; every other picture is
// drawn opaque, so magenta there would show as a magenta blot.
TEST_P(CataloguePicture, HasMagentaOnlyWhereKeyed) {
    Picture p = load(GetParam().fisier);
    ASSERT_GT(p.w, 0);
    int magenta = count_magenta(p, 0, 0, p.w, p.h);
    if (!GetParam().cu_cheie) {
        EXPECT_EQ(magenta, 0);
        return;
    }
    EXPECT_GT(magenta, 0);
    EXPECT_LT(magenta, p.w * p.h * 3 / 4) << "the figure covers too little of its cell";
    int border = count_magenta(p, 0, 0, p.w, 1) + count_magenta(p, 0, p.h - 1, p.w, p.h) +
                 count_magenta(p, 0, 1, 1, p.h - 1) + count_magenta(p, p.w - 1, 1, p.w, p.h - 1);
    EXPECT_GE(border, (2 * p.w + 2 * (p.h - 2)) * 9 / 10) << "the border is not mostly magenta";
}

INSTANTIATE_TEST_SUITE_P(Images, CataloguePicture, testing::ValuesIn(POZE),
                         [](const testing::TestParamInfo<FisaPozei>& info) {
                             std::string name = std::filesystem::path(info.param.fisier).stem();
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

TEST(Pictures, TargetDiffersFromFloor) {
    Picture floor = load(fisa(Poza::fundal).fisier);
    Picture target = load(fisa(Poza::centru).fisier);
    ASSERT_EQ(floor.rgb.size(), target.rgb.size());
    EXPECT_NE(floor.rgb, target.rgb);
}

// A reset redraws the background and no floor cells, so it must look like a fresh level.
TEST(Pictures, BackgroundIsTheFloorTileRepeated) {
    Picture floor = load(fisa(Poza::fundal).fisier);
    Picture background = load(fisa(Poza::tema).fisier);
    ASSERT_EQ(floor.w, CELL_SIZE);
    ASSERT_EQ(background.w * background.h, static_cast<int>(background.rgb.size()));
    int wrong = 0;
    for (int y = 0; y < background.h; ++y) {
        for (int x = 0; x < background.w; ++x) {
            wrong += background.at(x, y) != floor.at(x % CELL_SIZE, y % CELL_SIZE);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The prompt is dark grey text drawn over the top of the instructions: it needs light paper.
TEST(Pictures, InstructionsKeepLightPaperUnderThePrompt) {
    Picture p = load(fisa(Poza::background_instr).fisier);
    ASSERT_GE(p.h, kPromptBandBottom);
    int darkest = 255;
    for (int y = kPromptBandTop; y < kPromptBandBottom; ++y) {
        for (int x = kPromptBandLeft; x < kPromptBandRight; ++x) {
            Uint32 c = p.at(x, y);
            int luma = static_cast<int>(
                (299 * (c >> 16) + 587 * (c >> 8 & 0xFF) + 114 * (c & 0xFF)) / 1000);
            darkest = std::min(darkest, luma);
        }
    }
    EXPECT_GE(darkest, kLightPaper);
}

// True when the picture holds the crate, every pixel of it but the keyed ones drawn as a
// square of factor x factor pixels, with its top left corner at (x, y).
bool shows_crate_at(const Picture& p, const Picture& crate, int x, int y, int factor) {
    for (int cy = 0; cy < crate.h; ++cy) {
        for (int cx = 0; cx < crate.w; ++cx) {
            const Uint32 c = crate.at(cx, cy);
            if (c == kMagenta) {
                continue;
            }
            for (int k = 0; k < factor * factor; ++k) {
                if (p.at(x + cx * factor + k % factor, y + cy * factor + k / factor) != c) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The final picture shows a crate on its target for each level won: the crate's picture, at any
// whole scale, found once for every level.
TEST(Pictures, FinalShowsACrateForEachLevel) {
    Picture final_picture = load(fisa(Poza::final).fisier);
    Picture crate = load(fisa(Poza::cutie).fisier);
    ASSERT_EQ(crate.w, CELL_SIZE);
    int crates = 0;
    for (int factor = 1; factor <= 3; ++factor) {
        for (int y = 0; y + crate.h * factor <= final_picture.h; ++y) {
            for (int x = 0; x + crate.w * factor <= final_picture.w; ++x) {
                crates += shows_crate_at(final_picture, crate, x, y, factor) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(crates, NUMAR_NIVELURI);
}

}  // namespace

// Names a catalogue row by its file in the messages of a failed test.
void PrintTo(const FisaPozei& rand, std::ostream* os) {
    *os << rand.fisier;
}

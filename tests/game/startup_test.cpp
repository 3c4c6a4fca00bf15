// Start-up when the font library cannot start: init fails, no caption is set, the program ends
// with 1.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "flow/flow.h"
#include "seams.h"
#include "shell/desktop.h"

namespace {

// Whether the wrapped TTF_Init fails as a font library that cannot start does.
bool font_library_fails = true;

std::string window_caption() {
    char* caption = nullptr;
    SDL_WM_GetCaption(&caption, nullptr);
    return caption != nullptr ? caption : "";
}

}  // namespace

extern "C" {

int __real_TTF_Init();

int __wrap_TTF_Init() {
    return font_library_fails ? -1 : __real_TTF_Init();
}
}

namespace {

struct StartUpCase {
    const char* name;
    bool font_library_fails;
    bool init_succeeds;
    const char* caption;
};

class StartUpTest : public ::testing::TestWithParam<StartUpCase> {
  protected:
    void SetUp() override { clear_seams(); }
    void TearDown() override {
        TTF_Quit();
        SDL_Quit();
        font_library_fails = true;
    }
};

// The font library's start is the last step of init, and the caption comes only after it.
TEST_P(StartUpTest, InitSetsTheCaptionOnlyWhenTheFontLibraryStarts) {
    font_library_fails = GetParam().font_library_fails;
    EXPECT_EQ(init(), GetParam().init_succeeds);
    EXPECT_EQ(window_caption(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(FontLibrary, StartUpTest,
                         ::testing::Values(StartUpCase{"fails", true, false, ""},
                                           StartUpCase{"starts", false, true, "Pellimar"}),
                         [](const ::testing::TestParamInfo<StartUpCase>& info) {
                             return info.param.name;
                         });

using StartUpFailureTest = StartUpTest;

TEST_F(StartUpFailureTest, TheProgramReturnsOneWithoutLoadingOrDrawingAnything) {
    EXPECT_EQ(ruleaza_jocul(), 1);
    EXPECT_EQ(window_caption(), "");
    EXPECT_EQ(font, nullptr);
    EXPECT_EQ(live_surfaces(), 0U);
    EXPECT_EQ(flip_count, 0);
    EXPECT_TRUE(delays.empty());
}

TEST_F(StartUpFailureTest, TheProgramEndsWithStatusOneAndNamesTheFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ruleaza_jocul()), ::testing::ExitedWithCode(1),
                "^pellimar: cannot start the font library: [^\n]*\n$");
}

}  // namespace

// The loops sleep while no event comes: only after a pass that took no event, never before the
// pass that counts the boxes after a loading or a step, and not when Esc is already held. The
// dummy driver has no display connection, so every wait is the short step.
#include <SDL.h>

#include "fixture.h"
#include "menu/instr.h"
#include "play/loop.h"
#include "seams.h"
#include "shell/desktop.h"

namespace {

using WaitTest = GameTest;

const Level ONE_PUSH = level_from({"#####", "#@$.#", "#####"}, 1, 1);

TEST_F(WaitTest, PlayWaitsOnlyWhenAPassTookNoEvent) {
    Level level = ONE_PUSH;
    level[20][30] = COD_CUTIE;  // a box on no target: the level is never won
    ASSERT_TRUE(load_levels({level}));
    push_key(SDLK_LEFT, KMOD_NONE, SDL_KEYUP);
    clear_seams();
    on_wait = [] { push_key(SDLK_ESCAPE); };
    joaca_nivel();
    EXPECT_EQ(escape, 1);
    ASSERT_EQ(conexiune_afisaj, -1);
    EXPECT_EQ(waits, std::vector<int>{PAS_ASTEPTARE_MS})
        << "the pass that dropped the key release goes on at once; the next one waits the short "
           "step, with no connection to wake it";
}

TEST_F(WaitTest, TheWinningStepIsCountedWithoutWaiting) {
    ASSERT_TRUE(load_levels({ONE_PUSH}));
    push_key(SDLK_RIGHT);
    clear_seams();
    joaca_nivel();
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(delays, std::vector<Uint32>{PAUZA_NIVEL_MS});
    EXPECT_EQ(nivel, 1);
}

TEST_F(WaitTest, ALevelWithoutBoxesIsWonBeforeAnyWait) {
    ASSERT_TRUE(load_levels({level_from({"#@#"})}));
    clear_seams();
    joaca_nivel();
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(delays, std::vector<Uint32>{PAUZA_NIVEL_MS});
}

TEST_F(WaitTest, TheInstructionsWaitForTheRightClickButNotWhileEscIsHeld) {
    on_wait = [] { push_mouse(SDL_BUTTON_RIGHT, 10, 10); };
    instr();
    EXPECT_EQ(waits, std::vector<int>{PAS_ASTEPTARE_MS});

    clear_seams();
    keystates[SDLK_ESCAPE] = 1;
    instr();
    keystates[SDLK_ESCAPE] = 0;
    EXPECT_TRUE(waits.empty()) << "Esc held as the screen opens ends it after its first drain";
}

}  // namespace

// A long scripted session of the game, run under valgrind: games, levels, moves, resets, the
// instructions screen, Esc exits and restarts; the surfaces the game holds must not grow.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

#include "fixture.h"
#include "fuzz/flow.h"
#include "menu/instr.h"
#include "menu/menu.h"
#include "play/board.h"
#include "play/level.h"
#include "seams.h"
#include "shell/shell.h"

namespace {

constexpr int GAMES = 30;
constexpr int KEYS_PER_GAME = 200;
constexpr int KEYS_PER_RESET = 40;
constexpr int INSTRUCTION_VISITS_PER_GAME = 2;
constexpr int WON_LEVELS_PER_GAME = NUMAR_NIVELURI - 1;
// The man's four facing pictures, loaded by the first press of each arrow and kept.
constexpr std::size_t FACING_PICTURES = 4;
constexpr unsigned KEY_SEED = 2026;
constexpr Uint16 CLICK_X = 500;
constexpr Uint16 CLICK_Y = 500;

// Levels 1 to 9: one push to the right puts the box on the target. Each sits somewhere else.
Level corridor(int level_index) {
    return level_from({"#####", "#@$.#", "#####"}, 2 + level_index, 3 + 2 * level_index);
}

// Level 10: boxes to push about, and a target walled in, so that it can never be won.
Level walled_target_room() {
    return level_from({"##########", "#  $   . #", "#  @  $  #", "#   .    #", "#   $  ###",
                       "#      #.#", "##########"},
                      5, 8);
}

std::vector<Level> session_levels() {
    std::vector<Level> levels;
    for (int k = 0; k < WON_LEVELS_PER_GAME; k++) {
        levels.push_back(corridor(k));
    }
    levels.push_back(walled_target_room());
    return levels;
}

// True when the grids and the man's start hold the level exactly as it was written.
bool board_holds(const Level& level) {
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            const short code = level[r][c];
            const bool man = code == COD_OM && (cyom != r || cxom != c);
            if (man || lvl[r][c] != (code == COD_ZID ? COD_ZID : 0) ||
                cutii[r][c] != (code == COD_CUTIE ? COD_CUTIE : 0) ||
                centre[r][c] != (code == COD_CENTRU ? COD_CENTRU : 0)) {
                return false;
            }
        }
    }
    return true;
}

// Each pass of play takes one key: the first nine levels are won by a push to the right.
void win_corridors() {
    for (int k = 1; k <= WON_LEVELS_PER_GAME; k++) {
        ASSERT_EQ(nivel, k);
        push_key(SDLK_RIGHT);
        step_flow();
        step_flow();
        ASSERT_TRUE(in_level());
    }
    ASSERT_EQ(nivel, NUMAR_NIVELURI);
}

// Random arrows on the last level, with a reset now and then.
void wander(std::minstd_rand& random) {
    const SDLKey arrows[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
    std::uniform_int_distribution<int> pick(0, 3);
    for (int k = 1; k <= KEYS_PER_GAME; k++) {
        push_key(k % KEYS_PER_RESET == 0 ? SDLK_r : arrows[pick(random)]);
        step_flow();
        ASSERT_TRUE(in_level());
    }
}

void visit_instructions() {
    push_mouse(SDL_BUTTON_RIGHT, CLICK_X, CLICK_Y);
    push_mouse(SDL_BUTTON_RIGHT, CLICK_X, CLICK_Y, SDL_MOUSEBUTTONUP);
    instr();
    meniu();
}

using LeakSession = GameTest;

TEST_F(LeakSession, GamesAfterGamesHoldNoMoreSurfacesThanTheFirst) {
    const std::vector<Level> levels = session_levels();
    write_level_file(level_text(levels));
    open_flow();
    const std::size_t at_menu = live_surfaces();
    std::minstd_rand random(KEY_SEED);
    for (int game = 0; game < GAMES; game++) {
        start_game(1);
        ASSERT_TRUE(in_level());
        ASSERT_TRUE(board_holds(levels.front())) << "game " << game;
        ASSERT_NO_FATAL_FAILURE(win_corridors());
        ASSERT_TRUE(board_holds(levels.back())) << "game " << game;
        ASSERT_NO_FATAL_FAILURE(wander(random));
        push_key(SDLK_ESCAPE);
        step_flow();
        ASSERT_FALSE(in_level());
        for (int visit = 0; visit < INSTRUCTION_VISITS_PER_GAME; visit++) {
            visit_instructions();
        }
        ASSERT_EQ(live_surfaces(), at_menu + FACING_PICTURES) << "game " << game;
    }
    clean_up();
    EXPECT_EQ(live_surfaces(), 0U);
}

}  // namespace

// A long scripted session of the game, run under valgrind: games, levels, moves, resets, the
// instructions screen, Esc exits and restarts; the surfaces the game holds must not grow.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "fixture.h"
#include "flow/flow.h"
#include "game_state.h"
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
constexpr Uint16 CLICK_X = BUTON_X + BUTON_W / 2;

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

// The player's part of the session: what to do at each wait of the game for input, one action
// a wait, as a player does who acts only once the screen has settled.
class Script {
  public:
    void add(std::function<void()> action) { actions_.push_back(std::move(action)); }
    // Runs the next action; when none is left, clicks Exit.
    void act() {
        if (next_ < actions_.size()) {
            actions_[next_++]();
        } else {
            push_click(SDL_BUTTON_LEFT, BUTON_IESI_Y);
        }
    }
    bool done() const { return next_ == actions_.size(); }
    static void push_click(Uint8 button, int button_y) {
        push_mouse(button, CLICK_X, static_cast<Uint16>(button_y + BUTON_H / 2));
        push_mouse(button, CLICK_X, static_cast<Uint16>(button_y + BUTON_H / 2), SDL_MOUSEBUTTONUP);
    }

  private:
    std::vector<std::function<void()>> actions_;
    std::size_t next_ = 0;
};

// The first nine levels are won by a push to the right each.
void win_corridors(Script& script, const std::vector<Level>& levels) {
    for (int k = 1; k <= WON_LEVELS_PER_GAME; k++) {
        script.add([k, &levels] {
            EXPECT_EQ(nivel, k);
            EXPECT_TRUE(board_holds(levels[static_cast<std::size_t>(k - 1)])) << "level " << k;
            push_key(SDLK_RIGHT);
        });
    }
}

// Random arrows on the last level, with a reset now and then, then Esc.
void wander(Script& script, const std::vector<Level>& levels, std::minstd_rand& random) {
    const SDLKey arrows[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
    std::uniform_int_distribution<int> pick(0, 3);
    script.add([&levels] {
        EXPECT_EQ(nivel, NUMAR_NIVELURI);
        EXPECT_TRUE(board_holds(levels.back()));
    });
    for (int k = 1; k <= KEYS_PER_GAME; k++) {
        const SDLKey key = k % KEYS_PER_RESET == 0 ? SDLK_r : arrows[pick(random)];
        script.add([key] {
            EXPECT_TRUE(started);
            push_key(key);
        });
    }
    script.add([] { push_key(SDLK_ESCAPE); });
}

// Opens the instructions from the menu; the right click that closes them comes at their wait.
void visit_instructions(Script& script) {
    script.add([] { Script::push_click(SDL_BUTTON_LEFT, BUTON_INSTRUCTIUNI_Y); });
    script.add([] {
        EXPECT_NE(background_instr, nullptr) << "the instructions are open";
        Script::push_click(SDL_BUTTON_RIGHT, 0);
    });
}

using LeakSession = GameTest;

TEST_F(LeakSession, GamesAfterGamesHoldNoMoreSurfacesThanTheFirst) {
    const std::vector<Level> levels = session_levels();
    write_level_file(level_text(levels));
    clean_up();
    reset_game_state();
    std::size_t at_menu = 0;
    std::minstd_rand random(KEY_SEED);
    Script script;
    script.add([&at_menu] { at_menu = live_surfaces(); });
    for (int game = 0; game < GAMES; game++) {
        script.add([] { Script::push_click(SDL_BUTTON_LEFT, BUTON_START_Y); });
        win_corridors(script, levels);
        wander(script, levels, random);
        for (int visit = 0; visit < INSTRUCTION_VISITS_PER_GAME; visit++) {
            visit_instructions(script);
        }
        script.add([&at_menu, game] {
            EXPECT_FALSE(started);
            EXPECT_EQ(live_surfaces(), at_menu + FACING_PICTURES) << "game " << game;
        });
    }
    on_wait = [&script] { script.act(); };
    EXPECT_EQ(ruleaza_jocul(), 0);
    EXPECT_TRUE(script.done()) << "the game ended before the session did";
    EXPECT_FALSE(termjoc);
    EXPECT_EQ(live_surfaces(), 0U);
}

}  // namespace

// Play: the move rules, the event drain, the reset, the win and levels open to the board's edge.
#include <SDL.h>

#include "board_text.h"
#include "fixture.h"
#include "play/level.h"
#include "play/loop.h"
#include "play/moves.h"
#include "screen_oracle.h"
#include "seams.h"
#include "shell/shell.h"

namespace {

using PlayTest = GameTest;

// Where never_won puts its spare box.
constexpr int SPARE_ROW = 20;
constexpr int SPARE_COL = 30;

// The level with a spare box far from the play, on no target, so that it is never won.
Level never_won(Level level) {
    // A box on a cell far from the small test levels keeps at least one box off any target, so no
    // move wins the level.
    level[SPARE_ROW][SPARE_COL] = COD_CUTIE;
    return level;
}

// The board's text of a never-won level drawn from its first row: the rows and the spare box.
std::string never_won_text(std::vector<std::string> rows) {
    // The rows are padded out to the spare row, so three rows become 21, the last holding 30
    // spaces and then '$'.
    rows.resize(SPARE_ROW + 1);
    rows[SPARE_ROW] = std::string(SPARE_COL, ' ') + "$";
    return board_text(rows);
}

// Queues the keys and runs one pass of play; the pass's result.
bool press(std::initializer_list<SDLKey> keys) {
    for (SDLKey key : keys) {
        push_key(key);
    }
    // All the keys are queued before the pass, so one pass sees them all in a single drain.
    return joaca_tura();
}

// As press, and after a pass that stays in the level the screen must show the board as the
// oracle draws it.
bool press_shown(std::initializer_list<SDLKey> keys) {
    // Only a pass that stays in play is checked, because a pass that leaves play may end showing
    // another picture, such as the final one, or with SDL shut down.
    const bool stays = press(keys);
    if (stays) {
        EXPECT_TRUE(screen_shows_board());
    }
    return stays;
}

// What a cell shows: the pictures drawn over each other there, named by their handles because
// the pictures are loaded only when a test starts.
struct Cell {
    // col is the cell's column in row 1. layers holds the addresses of the picture pointers, which
    // are read only when the test runs.
    int col;
    std::vector<SDL_Surface**> layers;
};

std::vector<SDL_Surface*> pictures(const std::vector<SDL_Surface**>& handles) {
    std::vector<SDL_Surface*> layers;
    for (SDL_Surface** handle : handles) {
        // Each handle is read at call time, picking up the surface loaded during SetUp.
        layers.push_back(*handle);
    }
    return layers;
}

struct MoveCase {
    const char* name;
    const char* row;    // the level's row of play, board row 1 between two rows of wall
    int setup_steps;    // steps to the right made before the step under test, also to the right
    const char* after;  // the row after the step
    int flips;          // presentations made by the step
    Cell cells[3];      // what the man's old cell, the cell ahead and the cell beyond show
};

// The level's row sits between two rows of wall, so the man starts at (1, 1). In the after rows,
// '+' is the man on a target and '*' a box on a target. Steps that move present once. Steps
// blocked by a second box, by a box against a wall, or by a wall present nothing, so the man's
// cell still shows the loaded picture, omulet.
const MoveCase MOVES[] = {
    {"walk on floor",
     "#@  #",
     0,
     "# @ #",
     1,
     {{1, {&fundal}}, {2, {&fundal, &om}}, {3, {&fundal}}}},
    {"walk onto a target",
     "#@. #",
     0,
     "# + #",
     1,
     {{1, {&fundal}}, {2, {&centru, &om}}, {3, {&fundal}}}},
    {"walk off a target",
     "#@. #",
     1,
     "# .@#",
     1,
     {{2, {&centru}}, {3, {&fundal, &om}}, {4, {&wall}}}},
    {"push onto floor",
     "#@$  #",
     0,
     "# @$ #",
     1,
     {{1, {&fundal}}, {2, {&fundal, &om}}, {3, {&fundal, &cutie}}}},
    {"push onto a target",
     "#@$.#",
     0,
     "# @*#",
     1,
     {{1, {&fundal}}, {2, {&fundal, &om}}, {3, {&centru, &cutie}}}},
    {"push off a target",
     "#@$. #",
     1,
     "#  +$#",
     1,
     {{2, {&fundal}}, {3, {&centru, &om}}, {4, {&fundal, &cutie}}}},
    {"box then box",
     "#@$$ #",
     0,
     "#@$$ #",
     0,
     {{1, {&fundal, &omulet}}, {2, {&fundal, &cutie}}, {3, {&fundal, &cutie}}}},
    {"box then wall",
     "#@$#",
     0,
     "#@$#",
     0,
     {{1, {&fundal, &omulet}}, {2, {&fundal, &cutie}}, {3, {&wall}}}},
    {"wall", "#@#", 0, "#@#", 0, {{1, {&fundal, &omulet}}, {2, {&wall}}, {0, {&wall}}}},
};

TEST_F(PlayTest, TheMoveRules) {
    for (const MoveCase& m : MOVES) {
        SCOPED_TRACE(m.name);
        // never_won keeps the pass from ending the level when a box reaches a target, as in "push
        // onto a target".
        ASSERT_TRUE(load_levels({never_won(level_from({"######", m.row, "######"}))}));
        for (int step = 0; step < m.setup_steps; step++) {
            ASSERT_TRUE(press_shown({SDLK_RIGHT}));
        }
        // The seams are cleared after the setup steps, so flip_count counts only the step under
        // test.
        clear_seams();
        ASSERT_TRUE(press_shown({SDLK_RIGHT}));
        EXPECT_EQ(flip_count, m.flips);
        EXPECT_EQ(board_text(), never_won_text({"######", m.after, "######"}));
        // Moving must leave lvl equal to its copy clvl all along the row.
        for (int c = 0; c < BOARD_COLS; c++) {
            EXPECT_EQ(lvl[1][c], clvl[1][c]) << "column " << c;
        }
        for (const Cell& cell : m.cells) {
            EXPECT_TRUE(cell_shows(1, cell.col, pictures(cell.layers))) << "column " << cell.col;
        }
    }
}

// The man is at column 1, the box at column 3 and the target at column 5. One step right reaches
// the box, and a second pushes the box to column 4, still short of the target.
const Level CORRIDOR = level_from({
    "#######",
    "#@ $ .#",
    "#######",
});

TEST_F(PlayTest, EachArrowStepsItsWayAndTurnsTheMan) {
    // The man starts at (2, 2) with floor all round, so each arrow moves him one cell. The room is
    // reloaded for each arrow so every case starts from the centre.
    const Level room = never_won(level_from({"#####", "#   #", "# @ #", "#   #", "#####"}));
    const struct {
        SDLKey key;
        int dx, dy;
        SDL_Surface** facing;
    } arrows[] = {{SDLK_UP, 0, -1, &om_sus},
                  {SDLK_DOWN, 0, 1, &om_jos},
                  {SDLK_RIGHT, 1, 0, &om_dreapta},
                  {SDLK_LEFT, -1, 0, &om_stanga}};
    for (const auto& a : arrows) {
        ASSERT_TRUE(load_levels({room}));
        ASSERT_TRUE(press_shown({a.key}));
        EXPECT_EQ(xom, 2 + a.dx);
        EXPECT_EQ(yom, 2 + a.dy);
        ASSERT_NE(*a.facing, nullptr);
        // om holds the picture for the last direction, and the man's new cell is drawn with that
        // picture.
        EXPECT_EQ(om, *a.facing);
        EXPECT_TRUE(cell_shows(yom, xom, {fundal, *a.facing}));
    }
}

TEST_F(PlayTest, TheLastArrowOfADrainDecides) {
    ASSERT_TRUE(
        load_levels({never_won(level_from({"#####", "#   #", "# @ #", "#   #", "#####"}))}));
    clear_seams();
    // Right and then up arrive in one drain. Only up is made: the man moves to column 2, row 1,
    // with one presentation.
    ASSERT_TRUE(press_shown({SDLK_RIGHT, SDLK_UP}));
    EXPECT_EQ(flip_count, 1);
    EXPECT_EQ(xom, 2);
    EXPECT_EQ(yom, 1);
    EXPECT_EQ(om, om_sus);
}

TEST_F(PlayTest, EscapeWithAnArrowLeavesPlayWithoutAStep) {
    ASSERT_TRUE(load_levels({CORRIDOR}));
    clear_seams();
    // Escape in the same drain as an arrow makes the pass return false with escape set. The arrow
    // is not made, nothing is presented and no delay is requested.
    EXPECT_FALSE(press_shown({SDLK_RIGHT, SDLK_ESCAPE}));
    EXPECT_EQ(escape, 1);
    EXPECT_EQ(xom, 1);
    EXPECT_EQ(flip_count, 0);
    EXPECT_TRUE(delays.empty());
}

TEST_F(PlayTest, ResetWithAnArrowStepsThenRestoresWhateverTheModifiers) {
    // Holding Shift, Ctrl or Caps Lock with r must not stop the reset.
    for (SDLMod mod : {KMOD_NONE, KMOD_LSHIFT, KMOD_RCTRL, KMOD_CAPS}) {
        ASSERT_TRUE(load_levels({CORRIDOR}));
        ASSERT_TRUE(press_shown({SDLK_RIGHT}));
        // r is queued before the arrow, so this drain holds both. The arrow is still made (man to
        // column 3, box pushed to column 4), and reset is only set. The next pass restores the man
        // to column 1 and the box to column 3, which makes two presentations: the step, then the
        // reset.
        push_key(SDLK_r, mod);
        clear_seams();
        ASSERT_TRUE(press_shown({SDLK_RIGHT}));
        EXPECT_EQ(xom, 3) << "the step of the same drain is made";
        EXPECT_EQ(cutii[1][4], COD_CUTIE);
        EXPECT_EQ(reset, 1);
        EXPECT_TRUE(joaca_tura());
        EXPECT_EQ(reset, 0);
        EXPECT_EQ(xom, 1);
        EXPECT_EQ(cutii[1][3], COD_CUTIE);
        EXPECT_EQ(cutii[1][4], 0);
        EXPECT_EQ(flip_count, 2) << "the step, then the reset";
    }
}

TEST_F(PlayTest, OtherEventsChangeNothing) {
    ASSERT_TRUE(load_levels({CORRIDOR}));
    clear_seams();
    // A key release, letters, space, mouse presses and releases, and even a quit are drained and
    // ignored. Nothing is drawn, no flag is set, and om stays null because no arrow was taken.
    push_key(SDLK_RIGHT, KMOD_NONE, SDL_KEYUP);
    push_key(SDLK_a);
    push_key(SDLK_SPACE);
    push_mouse(SDL_BUTTON_LEFT, 40, 40);
    push_mouse(SDL_BUTTON_RIGHT, 40, 40);
    push_mouse(SDL_BUTTON_LEFT, 40, 40, SDL_MOUSEBUTTONUP);
    push_quit();
    EXPECT_TRUE(joaca_tura());
    EXPECT_TRUE(queue_empty());
    EXPECT_EQ(flip_count, 0);
    EXPECT_EQ(xom, 1);
    EXPECT_EQ(escape, 0);
    EXPECT_EQ(reset, 0);
    EXPECT_EQ(om, nullptr);
}

TEST_F(PlayTest, TheResetRestoresTheLevelAndDrawsTheManAsLastTurned) {
    const Level room = level_from({"#######", "#@$ . #", "#  $ .#", "#######"});
    ASSERT_TRUE(load_levels({room, room}));
    // r alone only sets reset. The following pass performs the restore.
    ASSERT_TRUE(press_shown({SDLK_r}));
    clear_seams();
    ASSERT_TRUE(joaca_tura());
    EXPECT_EQ(flip_count, 1);
    EXPECT_TRUE(cell_shows(1, 1, {fundal, omulet})) << "before any arrow, the loaded man";
    // Right twice pushes the box onto the target at column 4. Down runs into the box below, which
    // has a wall beyond it, and left walks back. The last arrow is left, so after the reset the
    // man faces left.
    for (SDLKey key : {SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT}) {
        ASSERT_TRUE(press_shown({key}));
    }
    ASSERT_TRUE(press_shown({SDLK_r}));
    ASSERT_TRUE(joaca_tura());
    EXPECT_EQ(board_text(), board_text({"#######", "#@$ . #", "#  $ .#", "#######"}));
    EXPECT_TRUE(cell_shows(1, 1, {fundal, om_stanga}));
    EXPECT_TRUE(cell_shows(1, 2, {fundal, cutie}));
    EXPECT_TRUE(cell_shows(1, 4, {centru}));
    EXPECT_TRUE(cell_shows(1, 3, {fundal}));
    EXPECT_TRUE(cell_shows(0, 0, {wall}));
    // The facing picture outlives the level.
    ASSERT_TRUE(incarca_nivel());
    // On the second copy of the room, the reset also draws the man facing left, though no arrow
    // was pressed in that level.
    ASSERT_TRUE(press_shown({SDLK_r}));
    ASSERT_TRUE(joaca_tura());
    EXPECT_TRUE(cell_shows(1, 1, {fundal, om_stanga}));
}

TEST_F(PlayTest, ALevelIsWonWhenEveryBoxStandsOnATarget) {
    const struct {
        const char* name;
        Level level;
        std::vector<SDLKey> keys;
        bool won;
    } cases[] = {
        {"no boxes", level_from({"####", "#@.#", "####"}), {}, true},
        {"more targets than boxes", level_from({"######", "#@$..#", "######"}), {SDLK_RIGHT}, true},
        {"more boxes than targets",
         level_from({"######", "#@$$.#", "#  $ #", "######"}),
         {SDLK_DOWN, SDLK_RIGHT, SDLK_RIGHT, SDLK_UP},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load_levels({c.level}));
        // nivel starts at 1 so that a win shows as the move to 2, far below the 10 used by the
        // final-picture test.
        nivel = 1;
        for (SDLKey key : c.keys) {
            ASSERT_TRUE(press_shown({key}));
        }
        clear_seams();
        // The pass after the last move checks for a win. A won level makes the pass return false
        // and request one delay of 800; otherwise it returns true with no delay. A level with no
        // boxes counts as won, extra targets do not matter, and extra boxes can never all stand on
        // targets.
        EXPECT_EQ(joaca_tura(), !c.won);
        EXPECT_EQ(nivel, c.won ? 2 : 1);
        EXPECT_EQ(delays, c.won ? std::vector<Uint32>{800} : std::vector<Uint32>{});
        EXPECT_FALSE(termjoc);
    }
}

TEST_F(PlayTest, TheTenthWinShowsTheFinalPictureAndEndsTheGame) {
    ASSERT_TRUE(load_levels({level_from({"#####", "#@$.#", "#####"})}));
    nivel = 10;
    ASSERT_TRUE(press_shown({SDLK_RIGHT}));
    bool final_shown = false;
    clear_seams();
    // The check runs at presentation time, because clean_up has freed the pictures by the time
    // joaca_tura returns. It looks at the final picture's top-left cell and at the cell at (512,
    // 384).
    on_flip = [&] {
        final_shown = screen_shows(0, 0, {final}) && screen_shows(0, 0, {final}, 512, 384);
    };
    EXPECT_FALSE(joaca_tura());
    EXPECT_TRUE(termjoc);
    EXPECT_EQ(nivel, 11);
    EXPECT_TRUE(final_shown);
    // One delay follows the win, and a second, longer one runs while the final picture shows.
    EXPECT_EQ(delays, (std::vector<Uint32>{800, 5000}));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "clean_up shut SDL down";
    EXPECT_EQ(wall, nullptr);
}

// Levels that do not enclose the man, played with every arrow: no step leaves the board.
TEST_F(PlayTest, OpenLevelsNeverLeaveTheBoard) {
    // edge puts the man in the top-left corner with boxes to his right and below him, plus a box
    // at (23, 31) and a target at (22, 31), so pushes run into the board's edges. walls_only has
    // no man at all, only a wall at (0, 0).
    Level edge{};
    edge[0][0] = COD_OM;
    edge[0][1] = COD_CUTIE;
    edge[1][0] = COD_CUTIE;
    edge[23][31] = COD_CUTIE;
    edge[22][31] = COD_CENTRU;
    Level walls_only{};
    walls_only[0][0] = COD_ZID;
    walls_only[5][5] = COD_CENTRU;
    walls_only[5][6] = COD_CUTIE;
    for (const Level& level : {edge, walls_only}) {
        ASSERT_TRUE(load_levels({level}));
        // There are 40 rounds of every arrow, each arrow pressed round % 7 + 1 times (1 to 7), so
        // the man walks into each edge again and again. press's result is ignored because only the
        // position is checked.
        for (int round = 0; round < 40; round++) {
            for (SDLKey key : {SDLK_UP, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT}) {
                for (int step = 0; step < round % 7 + 1; step++) {
                    press({key});
                    ASSERT_TRUE(pe_tabla(yom, xom)) << xom << "," << yom;
                }
            }
        }
    }
}

TEST_F(PlayTest, ALevelWithoutAManKeepsHisLastPlace) {
    // The first level puts the man at column 3, row 1. The second level has no man, so after
    // loading it he keeps that place.
    const Level with_man = never_won(level_from({"#####", "#  @#", "#####"}));
    // On open floor he walks from there; standing on a wall he cannot move at all.
    const struct {
        Level level;
        int col_after, row_after, flips;
    } cases[] = {{never_won(level_from({"#####"})), 3, 2, 3},
                 {never_won(level_from({"", "####"})), 3, 1, 0}};
    // In the first case only row 0 is wall, so from (3, 1) up is blocked, down goes to row 2, left
    // to column 2 and right back to 3: three steps and three presentations. In the second case row
    // 1 is wall, so he stands on a wall and none of the four arrows moves him.
    for (const auto& c : cases) {
        ASSERT_TRUE(load_levels({with_man, c.level}));
        // This second incarca_nivel call loads the level without a man.
        ASSERT_TRUE(incarca_nivel());
        EXPECT_EQ(xom, 3);
        EXPECT_EQ(yom, 1);
        clear_seams();
        for (SDLKey key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}) {
            ASSERT_TRUE(press({key}));
        }
        EXPECT_EQ(xom, c.col_after);
        EXPECT_EQ(yom, c.row_after);
        EXPECT_EQ(flip_count, c.flips);
    }
}

TEST_F(PlayTest, LongPlayKeepsTheSameSurfaces) {
    ASSERT_TRUE(load_levels({CORRIDOR}));
    // The four arrows first use each facing picture once, so any surface a first use creates is
    // already included in the count taken before the loop.
    ASSERT_TRUE(press({SDLK_UP}));
    ASSERT_TRUE(press({SDLK_DOWN}));
    ASSERT_TRUE(press({SDLK_LEFT}));
    ASSERT_TRUE(press({SDLK_RIGHT}));
    const std::size_t before = live_surfaces();
    for (int k = 0; k < 2000; k++) {
        // The loop runs 2000 passes of two arrows each, with a reset every 50 passes, and the live
        // surface count must not grow.
        press({k % 2 ? SDLK_LEFT : SDLK_RIGHT, k % 3 ? SDLK_UP : SDLK_DOWN});
        if (k % 50 == 0) {
            press({SDLK_r});
        }
    }
    EXPECT_EQ(live_surfaces(), before);
}

}  // namespace

// The kept solutions of the shipped levels, replayed key by key through the game's own play loop.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "play/level.h"
#include "play/loop.h"
#include "seams.h"
#include "shell/shell.h"

namespace {

using SolutionsTest = GameTest;

std::string read_solution(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "/%02d.solution", level);
    std::ifstream in(std::string(LEVELS_DIR) + name);
    std::string moves;
    std::getline(in, moves);
    return moves;
}

SDLKey key_of(char move) {
    switch (std::tolower(move)) {
        case 'u':
            return SDLK_UP;
        case 'd':
            return SDLK_DOWN;
        case 'l':
            return SDLK_LEFT;
        default:
            return SDLK_RIGHT;
    }
}

// Every level of the game's own level file is won by its kept solution, and by no shorter part
// of it; walks move no box and pushes move one, as the notation says.
TEST_F(SolutionsTest, EveryShippedLevelIsWonByItsKeptSolution) {
    std::filesystem::copy_file(std::string(GAME_DIR) + "/" + LEVEL_FILE, LEVEL_FILE);
    nivel = 1;
    escape = 1;
    for (int level = 1; level <= NUMAR_NIVELURI; level++) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        ASSERT_TRUE(incarca_nivel());
        const std::string moves = read_solution(level);
        ASSERT_FALSE(moves.empty());
        for (std::size_t k = 0; k < moves.size(); k++) {
            const short man_x = xom;
            const short man_y = yom;
            std::vector<short> before(&cutii[0][0], &cutii[0][0] + GRID_SIZE * GRID_SIZE);
            push_key(key_of(moves[k]));
            ASSERT_TRUE(joaca_tura()) << "won or left before move " << k;
            ASSERT_NE(man_x * 100 + man_y, xom * 100 + yom) << "move " << k << " was refused";
            const bool pushed = !std::equal(before.begin(), before.end(), &cutii[0][0]);
            ASSERT_EQ(pushed, std::isupper(moves[k]) != 0) << "move " << k << " " << moves[k];
        }
        clear_seams();
        EXPECT_FALSE(joaca_tura());
        EXPECT_EQ(nivel, level + 1);
    }
    EXPECT_TRUE(termjoc);
}

}  // namespace

// The kept solutions of the shipped sets of levels, replayed key by key through the game's own
// play loop: the game's own level file, and the second set converted as use converts it.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "convert.h"
#include "fixture.h"
#include "play/level.h"
#include "play/loop.h"
#include "seams.h"
#include "shell/shell.h"
#include "source.h"

namespace {

using SolutionsTest = GameTest;

// The first line of each file levels/NN.solution, for the game's own levels.
std::vector<std::string> first_set_solutions() {
    std::vector<std::string> solutions;
    for (int level = 1; level <= NUMAR_NIVELURI; level++) {
        char name[32];
        std::snprintf(name, sizeof name, "/%02d.solution", level);
        std::ifstream in(std::string(LEVELS_DIR) + name);
        std::string moves;
        std::getline(in, moves);
        solutions.push_back(moves);
    }
    return solutions;
}

// The second set's solutions, one line each in levels/sets/2.solutions.
std::vector<std::string> second_set_solutions() {
    std::ifstream in(std::string(LEVELS_DIR) + "/sets/2.solutions");
    std::vector<std::string> solutions;
    for (std::string moves; std::getline(in, moves);) {
        solutions.push_back(moves);
    }
    return solutions;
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

// Plays the level file in the working folder from its first level, each level by its solution:
// each is won by it and by no shorter part of it; walks move no box and pushes move one, as the
// notation says.
void win_every_level(const std::vector<std::string>& solutions) {
    ASSERT_EQ(solutions.size(), static_cast<std::size_t>(NUMAR_NIVELURI));
    nivel = 1;
    escape = 1;
    for (int level = 1; level <= NUMAR_NIVELURI; level++) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        ASSERT_TRUE(incarca_nivel());
        const std::string& moves = solutions[level - 1];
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

TEST_F(SolutionsTest, EveryLevelOfTheGamesOwnFileIsWonByItsKeptSolution) {
    std::filesystem::copy_file(std::string(GAME_DIR) + "/" + LEVEL_FILE, LEVEL_FILE);
    win_every_level(first_set_solutions());
}

TEST_F(SolutionsTest, EveryLevelOfTheSecondSetIsWonByItsKeptSolution) {
    const levels::Collection set =
        levels::read_collection_file(std::string(LEVELS_DIR) + "/sets/2.txt");
    ASSERT_EQ(levels::fault_lines(set.faults, set.name), std::vector<std::string>{});
    std::vector<levels::SourceLevel> all;
    levels::for_each_level(set, [&](levels::SourceLevel& level) {
        all.push_back(level);
        return true;
    });
    std::ofstream(LEVEL_FILE) << levels::format_levels(all);
    win_every_level(second_set_solutions());
}

}  // namespace

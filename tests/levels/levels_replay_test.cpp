// Tests of the replay of a move string: each refused kind of move, and a win.
#include <gtest/gtest.h>

#include <sstream>

#include "levels_support.h"
#include "replay.h"

namespace levels_test {
namespace {

// The man left of two boxes in a row, a third box below them, three targets on the right.
constexpr const char* kLevel =
    "#######\n"
    "#     #\n"
    "#@$$ .#\n"
    "#  $ .#\n"
    "#    .#\n"
    "#######\n";

// Moves from the start, how many were made and pushed, whether the level was won, the error.
struct ReplayCase {
    const char* name;
    const char* moves;
    int made;
    int pushes;
    bool won;
    const char* error;
};

const ReplayCase kReplayCases[] = {
    {"walk_into_wall", "l", 0, 0, false, "move 1: walks into a wall"},
    {"walk_into_box", "r", 0, 0, false, "move 1: walks into a box"},
    {"push_without_box", "U", 0, 0, false, "move 1: pushes no box"},
    {"push_two_boxes", "R", 0, 0, false, "move 1: pushes a box that cannot move"},
    {"push_into_wall", "ddrrruLLL", 8, 2, false, "move 9: pushes a box that cannot move"},
    {"not_a_move", "x", 0, 0, false, "move 1: 'x' is no move"},
    {"some_boxes_home", "urDRR", 5, 3, false, ""},
    {"all_boxes_home", "urDRRlDulldRRRlldRR", 19, 9, true, ""},
};

levels::Board board_of(const char* source) {
    return only_level(source).board;
}

class ReplayTest : public testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayTest, MakesTheAllowedMovesAndStopsAtTheFirstRefusal) {
    const ReplayCase& c = GetParam();
    const levels::ReplayResult result = levels::replay(board_of(kLevel), c.moves);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.moves, c.made);
    EXPECT_EQ(result.pushes, c.pushes);
    EXPECT_EQ(result.won, c.won);
}

INSTANTIATE_TEST_SUITE_P(Moves, ReplayTest, testing::ValuesIn(kReplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levels_test

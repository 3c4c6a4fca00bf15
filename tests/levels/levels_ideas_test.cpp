// Tests of the figures that see a level's ideas: dead floor in small rooms, a climb done twice
// counted as repeated work, and solve printing a solution with the fewest box changes where its
// first one has more, with the bound it names when it gives up.
#include <gtest/gtest.h>

#include "ideas.h"
#include "levels_support.h"
#include "replay.h"
#include "solver.h"

namespace levels_test {
namespace {

// A room, the reachable cells and those of them no box can be pushed onto.
struct DeadCase {
    const char* name;
    const char* source;
    int dead;
    int reachable;
};

const DeadCase kDeadCases[] = {
    // The alcove below the corridor: a box above it has a wall where the man would stand.
    {"alcove_under_a_corridor",
     "########\n"
     "#@ $ .##\n"
     "### ####\n"
     "  ###\n",
     1, 6},
    // Every cell of an open room takes the box, its corners too.
    {"open_room",
     "######\n"
     "#@   #\n"
     "# $ .#\n"
     "#    #\n"
     "######\n",
     0, 12},
    // The box moves along its corridor only; the bay above it is the man's alone, and the
    // sealed cell beyond the wall is no reachable floor.
    {"bay_beside_a_corridor",
     "#######\n"
     "##  ###\n"
     "#@$  .#\n"
     "###### \n"
     "#  #\n"
     "####\n",
     2, 7},
};

TEST(DeadFloor, CountsTheReachableCellsNoBoxCanBePushedOnto) {
    for (const DeadCase& c : kDeadCases) {
        const levels::DeadFloor floor = levels::dead_floor(only_level(c.source).board);
        EXPECT_EQ(floor.dead, c.dead) << c.name;
        EXPECT_EQ(floor.reachable, c.reachable) << c.name;
    }
}

// Two boxes go down shafts from a corridor above: the same three pushes twice.
constexpr char kTwoShafts[] =
    "#######\n"
    "#@    #\n"
    "##$#$##\n"
    "## # ##\n"
    "## # ##\n"
    "##.#.##\n"
    "#######\n";

// A level, a solution and the pushes of it that repeat a run of another box.
struct RepeatCase {
    const char* name;
    const char* source;
    const char* moves;
    int repeated;
};

const RepeatCase kRepeatCases[] = {
    {"the_same_climb_twice", kTwoShafts, "rDDDuuurrDDD", 3},
    // The two climbs a push at a time, in turn: each box's run is its own pushes, whatever was
    // pushed between them.
    {"the_same_climb_by_turns", kTwoShafts, "rDurrDulldDuurrdDuullddDuuurrddD", 3},
    // The second shaft opens on its right: the same pushes along other walls are other work.
    {"the_second_shaft_open",
     "#######\n"
     "#@    #\n"
     "##$#$ #\n"
     "## #  #\n"
     "## #  #\n"
     "##.#. #\n"
     "#######\n",
     "rDDDuuurrDDD", 0},
    // One box down a long corridor repeats only itself.
    {"one_box_alone", "##########\n#@$     .#\n##########\n", "RRRRRR", 0},
    // Two boxes pushed apart to the corridor's ends: the second run is the first mirrored.
    {"mirrored_in_a_corridor", "###########\n#.  $@$  .#\n###########\n", "LLLrrrRRR", 3},
};

TEST(RepeatedWork, CountsThePushesThatRepeatAnotherBoxsRun) {
    for (const RepeatCase& c : kRepeatCases) {
        const levels::Board board = only_level(c.source).board;
        const levels::ReplayResult replayed = levels::replay(board, c.moves);
        ASSERT_TRUE(replayed.won) << c.name << ": " << replayed.error;
        EXPECT_EQ(levels::repeated_pushes(board, replayed.box_pushes), c.repeated) << c.name;
    }
}

// Three boxes in a row over two targets on the left: the solver's first way turns back to a
// box it left, three box changes where two will do.
constexpr char kRowOfThree[] =
    "######\n"
    "#   .#\n"
    "#  @ #\n"
    "#.$$$#\n"
    "#.   #\n"
    "######\n";

TEST(FewestBoxChanges, SolvePrintsASolutionThatReachesThemWhereItsFirstHasMore) {
    const levels::Board board = only_level(kRowOfThree).board;
    const levels::SolveResult first = levels::solve(board, levels::SolveLimits{});
    ASSERT_EQ(first.outcome, levels::SolveOutcome::kSolved);
    const int first_changes = levels::box_changes(levels::replay(board, first.moves).box_pushes);

    const ToolRun run = run_tool({"solve", scratch_file("row.txt", kRowOfThree)});

    ASSERT_EQ(run.status, 0) << run.err;
    const std::string moves = run.out.substr(0, run.out.find('\n'));
    const levels::ReplayResult kept = levels::replay(board, moves);
    EXPECT_TRUE(kept.won);
    EXPECT_EQ(kept.pushes, first.pushes);
    const int changes = levels::box_changes(kept.box_pushes);
    EXPECT_LT(changes, first_changes);
    EXPECT_NE(run.out.find(" box changes: " + std::to_string(changes) + "\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("fewest box changes: " + std::to_string(changes) + " (proven in "),
              std::string::npos)
        << run.out;
}

// Stopped by its state limit, the search keeps the solution it was given and names the bounds
// it has: the changes it has not ruled out, and those of the kept solution.
TEST(FewestBoxChanges, NamesTheBoundsWhenTheSearchGivesUp) {
    const levels::Board board = only_level(kRowOfThree).board;
    const levels::SolveResult first = levels::solve(board, levels::SolveLimits{});
    levels::SolveLimits limits;
    limits.max_states = 5;

    const levels::Ideas ideas = levels::ideas_of(board, first.moves, limits);

    EXPECT_FALSE(ideas.fewest.proven);
    EXPECT_EQ(ideas.moves, first.moves);
    const int kept = levels::box_changes(levels::replay(board, first.moves).box_pushes);
    EXPECT_EQ(ideas.fewest.kept, kept);
    EXPECT_LT(ideas.fewest.changes, kept) << "the bound below stays below the fewest, 2";
    EXPECT_NE(levels::ideas_line(ideas).find(
                  "fewest box changes: " + std::to_string(ideas.fewest.changes) + " to " +
                  std::to_string(kept) + " (the search gave up after 5 positions)"),
              std::string::npos)
        << levels::ideas_line(ideas);
}

// The difficulty of a level of 4 boxes, 30 pushes and 31 reachable cells, and how a change of
// one figure moves it: up with the deciding and the breadth of its proof, down with repeated
// work and dead floor, nothing without boxes.
TEST(Difficulty, RisesWithTheDecidingAndFallsWithRepeatedWorkAndDeadFloor) {
    levels::Ideas base;
    base.boxes = 4;
    base.pushes = 30;
    base.dead = {2, 31};
    base.repeated = 9;
    base.fewest = {true, 9, 9, 4378};
    const int figure = levels::difficulty_of(base);
    EXPECT_GT(figure, 0);
    struct Change {
        const char* name;
        void (*apply)(levels::Ideas&);
        int sign;
    };
    const Change changes[] = {
        {"more box changes", [](levels::Ideas& i) { i.fewest.changes = 12; }, 1},
        {"a broader proof", [](levels::Ideas& i) { i.fewest.states = 9000; }, 1},
        {"more repeated work", [](levels::Ideas& i) { i.repeated = 20; }, -1},
        {"more dead floor", [](levels::Ideas& i) { i.dead.dead = 8; }, -1},
        {"the same proof in a larger room", [](levels::Ideas& i) { i.dead.reachable = 45; }, -1},
    };
    for (const Change& change : changes) {
        levels::Ideas changed = base;
        change.apply(changed);
        const int moved = levels::difficulty_of(changed) - figure;
        EXPECT_EQ((moved > 0) - (moved < 0), change.sign) << change.name;
    }
    levels::Ideas empty = base;
    empty.boxes = 0;
    EXPECT_EQ(levels::difficulty_of(empty), 0);
}

}  // namespace
}  // namespace levels_test

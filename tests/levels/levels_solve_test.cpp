// Tests of levels solve: crafted levels with known fewest pushes, an unsolvable level, the state
// limit, levels read from a game level file, and the cut-offs checked against an exhaustive
// search.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "analysis.h"
#include "exhaustive.h"
#include "figures.h"
#include "levels_support.h"
#include "replay.h"
#include "solver.h"
#include "source.h"

namespace levels_test {
namespace {

// A crafted level and the fewest pushes that win it, with the reason in its name, and the
// fewest box lines of a solution with those pushes.
struct SolveCase {
    const char* name;
    const char* source;
    int pushes;
    int lines;
};

const SolveCase kSolveCases[] = {
    {"one_push", "#####\n#@$.#\n#####\n", 1, 1},
    // The wall between box and target: the box leaves its row and comes back, 2 + 2 pushes in
    // three lines (off the row, past the wall, back).
    {"round_a_wall",
     "#######\n"
     "#     #\n"
     "# $#. #\n"
     "#     #\n"
     "#@    #\n"
     "#######\n",
     4, 3},
    // Each box is 2 pushes from its target, one up and one aside, and neither is in the other's
    // way.
    {"two_boxes_apart",
     "#######\n"
     "#.   .#\n"
     "# $ $ #\n"
     "#  @  #\n"
     "#######\n",
     4, 4},
    // 8 pushes to the right at least, but neither box can go right first: one steps aside and
    // back, 8 + 2 pushes; the other goes in one line, the one aside in three.
    {"boxes_in_a_row",
     "#########\n"
     "#       #\n"
     "#       #\n"
     "#@$$  ..#\n"
     "#       #\n"
     "#       #\n"
     "#########\n",
     10, 4},
    {"no_boxes", "####\n#@ #\n####\n", 0, 0},
};

// Reads the moves and the figures that solve printed.
struct Printed {
    std::string moves;
    int move_count = -1;
    int pushes = -1;
    int lines = -1;
    int changes = -1;
};

Printed parse_solution(const std::string& out) {
    std::istringstream text(out);
    Printed printed;
    std::getline(text, printed.moves);
    std::string figures;
    std::getline(text, figures);
    std::istringstream words(replace_all(figures, "box ", "box_"));
    std::string name[4];
    words >> name[0] >> printed.move_count >> name[1] >> printed.pushes >> name[2] >>
        printed.lines >> name[3] >> printed.changes;
    EXPECT_EQ(std::vector<std::string>(name, name + 4),
              (std::vector<std::string>{"moves:", "pushes:", "box_lines:", "box_changes:"}))
        << figures;
    return printed;
}

levels::Board board_of(const char* source) {
    return only_level(source).board;
}

class SolveTest : public testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, FindsTheFewestPushesInTheFewestBoxLinesAndAWinningReplay) {
    const SolveCase& c = GetParam();
    const std::string path = scratch_file(std::string(c.name) + ".txt", c.source);

    const ToolRun run = run_tool({"solve", path});

    ASSERT_EQ(run.status, 0) << run.err;
    const Printed printed = parse_solution(run.out);
    EXPECT_EQ(printed.pushes, c.pushes);
    EXPECT_EQ(printed.move_count, static_cast<int>(printed.moves.size()));
    const levels::Board board = board_of(c.source);
    EXPECT_EQ(runs_of_pushes(board, printed.moves), c.lines);
    EXPECT_EQ(printed.lines, c.lines);
    EXPECT_EQ(printed.changes, turns_to_another_box(board, printed.moves));
    const levels::ReplayResult replayed = levels::replay(board, printed.moves);
    EXPECT_EQ(replayed.error, "");
    EXPECT_TRUE(replayed.won);
    EXPECT_EQ(replayed.pushes, c.pushes);
}

INSTANTIATE_TEST_SUITE_P(Crafted, SolveTest, testing::ValuesIn(kSolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolveEnds, NoSolutionWhenTwoBoxesJamInACorridor) {
    const std::string path = scratch_file("jam.txt", "##########\n#@ $ $ ..#\n##########\n");
    const ToolRun run = run_tool({"solve", path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "no solution\n");
}

TEST(SolveEnds, GivesUpAtTheStateLimit) {
    const std::string path = scratch_file("limit.txt", kSolveCases[3].source);
    const ToolRun run = run_tool({"solve", "--max-states", "5", path});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err,
              "solve: gave up after 5 states: the state limit (--max-states 5) was reached\n");
    EXPECT_EQ(run.out, "");
}

// The game puts the man at the last man cell it reads; a solution from the first one would
// start with a push into the wall.
TEST(SolveEnds, StartsFromTheLastManAsTheGameDoes) {
    const levels::Board board = board_of(
        "######\n"
        "#@$.@#\n"
        "#    #\n"
        "######\n");
    const levels::SolveResult result = levels::solve(board, levels::SolveLimits{});
    ASSERT_EQ(result.outcome, levels::SolveOutcome::kSolved);
    EXPECT_EQ(result.moves.size(), 6u) << "five steps round the box, one push";
    const levels::ReplayResult replayed = levels::replay(board, result.moves);
    EXPECT_EQ(replayed.error, "");
    EXPECT_TRUE(replayed.won);
}

// A valid level that no search can finish within its limits: the whole board a room walled at
// its edge, the man in a corner, 32 boxes spread over it and 32 targets along its bottom.
std::string open_room() {
    std::vector<std::string> rows(BOARD_ROWS, "#" + std::string(BOARD_COLS - 2, ' ') + "#");
    rows.front() = rows.back() = std::string(BOARD_COLS, '#');
    rows[1][1] = '@';
    int boxes = 0;
    for (int row = 3; row < BOARD_ROWS - 4 && boxes < 32; row += 2) {
        for (int col = 3; col < BOARD_COLS - 3 && boxes < 32; col += 3, ++boxes) {
            rows[row][col] = '$';
        }
    }
    for (int cell = 0; cell < boxes; ++cell) {
        rows[BOARD_ROWS - 2 - cell / 28][2 + cell % 28] = '.';
    }
    std::string text;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

TEST(SolveEnds, GivesUpOnAnOpenRoomAtItsStateLimit) {
    const std::string path = scratch_file("open_room.txt", open_room());
    const ToolRun run = run_tool({"solve", "--max-states", "300", path});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err,
              "solve: gave up after 300 states: the state limit (--max-states 300) was reached\n");
}

// The tables grow by doubling; the search stops before any growth would pass the limit.
TEST(SolveEnds, GivesUpBeforeItsTablesPassTheMemoryLimit) {
    const std::string room = open_room();
    levels::SolveLimits limits;
    limits.max_megabytes = 1;
    const levels::SolveResult result = levels::solve(board_of(room.c_str()), limits);
    EXPECT_EQ(result.outcome, levels::SolveOutcome::kMemoryLimit);
    EXPECT_GT(result.states, 1000) << "the limit leaves room for positions";
    EXPECT_LE(result.peak_bytes, std::size_t{1} << 20);

    const std::string path = scratch_file("open_room.txt", room);
    const ToolRun run = run_tool({"solve", "--max-memory", "1", path});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "solve: gave up after " + std::to_string(result.states) +
                           " states: the memory limit (--max-memory 1) was reached\n");
}

TEST(SolveInput, LevelOfAGameFile) {
    const std::string source = scratch_file("source.txt", kSolveCases[1].source);
    const std::string file = scratch_path("game.in");
    std::vector<std::string> args{"convert", file};
    args.resize(12, source);
    ASSERT_EQ(run_tool(args).status, 0);

    const ToolRun solved = run_tool({"solve", file, "10"});
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(parse_solution(solved.out).pushes, kSolveCases[1].pushes);

    const ToolRun missing = run_tool({"solve", file, "11"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, file + ": no level 11, the file has 10 complete levels\n");
}

// A level of a collection is named by its number from 1; '*' and '+' are read.
TEST(SolveInput, LevelOfACollection) {
    std::string text;
    for (int level = 1; level <= 6; ++level) {
        text += "Title: corridor " + std::to_string(level) + "\n#####\n#@$.#\n#####\n\n";
    }
    const std::string path = scratch_file("seven.txt", text + "#######\n#+$ .*#\n#######\n");

    const ToolRun solved = run_tool({"solve", path, "7"});
    EXPECT_EQ(solved.status, 0) << solved.err;
    EXPECT_EQ(solved.out.substr(0, solved.out.find("(proven in ")),
              "RR\nmoves: 2 pushes: 2 box lines: 1 box changes: 0\n"
              "dead floor: 0 of 5 cells (0 %) repeated work: 0 of 2 pushes (0 %) fewest box "
              "changes: 0 ");

    const ToolRun missing = run_tool({"solve", path, "8"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, path + ": no level 8, the file has 7 levels\n");
    const ToolRun unnamed = run_tool({"solve", path});
    EXPECT_EQ(unnamed.status, 1);
    EXPECT_EQ(unnamed.err, path + ": 7 levels: name one by its number, from 1\n");
}

// A level that check finds a fault in that keeps it from being won: solve says what check says,
// at the same place, for a level of a collection and for one of a game level file.
TEST(SolveInput, SaysWhatCheckSaysOfALevelItCannotSolve) {
    const char* levels[] = {
        "######\n#@$.@#\n######\n",  // two men
        "#####\n# $.#\n#####\n",     // no man
        "######\n#@$$.#\n######\n",  // more boxes than targets
        "#####\n#$@.#\n#####\n",     // a box that no push brings to a target
    };
    for (const char* level : levels) {
        SCOPED_TRACE(level);
        const std::string path = scratch_file("faulty.txt", level);
        const ToolRun check = run_tool({"check", path});
        ASSERT_EQ(check.status, 1);
        const ToolRun solve = run_tool({"solve", path});
        EXPECT_EQ(solve.status, 1);
        EXPECT_EQ(solve.out, "");
        EXPECT_EQ(solve.err, check.err);

        const std::string file = scratch_path("faulty.in");
        std::vector<std::string> args{"convert", file};
        args.resize(12, path);
        ASSERT_EQ(run_tool(args).status, 0);
        const ToolRun solve_file = run_tool({"solve", file, "3"});
        EXPECT_EQ(solve_file.status, 1);
        const std::string checked = run_tool({"check", file}).err;
        const std::string third = file + ": level 3";
        const std::size_t at = checked.find(third);
        ASSERT_NE(at, std::string::npos) << checked;
        EXPECT_EQ(solve_file.err, checked.substr(at, checked.find(file + ": level 4") - at));
    }
}

// Open walls keep no level from being solved: the edge of the game's board stops the man.
TEST(SolveInput, SolvesALevelWithOpenWalls) {
    const ToolRun run = run_tool({"solve", scratch_file("open.txt", "#####\n#@$. \n#####\n")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("dead floor: ")),
              "R\nmoves: 1 pushes: 1 box lines: 1 box changes: 0\n");
}

// A game level file has no level of its own to solve: solve asks for its number.
TEST(SolveInput, AGameFileNeedsALevelNumber) {
    const std::string file = scratch_file("codes.in", "0 1 2\n");
    const ToolRun run = run_tool({"solve", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              file + ": a game level file (no '#' in it): name a level by its number, from 1\n");
}

// The positions the exhaustive search may meet before it gives no answer.
constexpr std::size_t kExhaustiveBound = 20000;

// A level where boxes freeze and the fewest pushes that win it (-1: none), with the reason in
// its name.
struct FreezeCase {
    const char* name;
    const char* source;
    int pushes;
};

// Levels where boxes freeze against walls and each other, on targets and off them.
const FreezeCase kFreezeCases[] = {
    // The far target first: a box pushed onto the near one freezes the second box beside it.
    {"fill_the_corner_first",
     "#######\n"
     "#..   #\n"
     "#  $$ #\n"
     "#  @  #\n"
     "#######\n",
     6},
    // Boxes frozen on targets along the wall; the last one slides in between the walls' ends.
    {"row_of_frozen_boxes",
     "########\n"
     "#...   #\n"
     "#  $$$ #\n"
     "#   @  #\n"
     "########\n",
     9},
    // A box frozen in the middle of a wall by a second box pushed beside it: only one order.
    {"frozen_chain_off_target",
     "#######\n"
     "#  .  #\n"
     "# $$. #\n"
     "#  @  #\n"
     "#######\n",
     3},
    // Two boxes against the wall side by side are frozen: no solution.
    {"frozen_pair_at_start",
     "######\n"
     "#$$  #\n"
     "#  ..#\n"
     "# @  #\n"
     "######\n",
     -1},
};

// A small random room: walls round it and here and there inside, boxes, as many targets and
// the man on distinct floor cells.
std::string random_level(std::mt19937& random) {
    const int width = 4 + static_cast<int>(random() % 3);
    const int height = 3 + static_cast<int>(random() % 3);
    std::vector<std::string> rows(height + 2, std::string(width + 2, '#'));
    std::vector<std::pair<int, int>> floor;
    for (int row = 1; row <= height; ++row) {
        for (int col = 1; col <= width; ++col) {
            if (random() % 6 != 0) {
                rows[row][col] = ' ';
                floor.emplace_back(row, col);
            }
        }
    }
    std::shuffle(floor.begin(), floor.end(), random);
    const std::size_t boxes = 1 + random() % 3;
    if (floor.size() < 2 * boxes + 1) {
        return random_level(random);
    }
    for (std::size_t i = 0; i <= 2 * boxes; ++i) {
        rows[floor[i].first][floor[i].second] = i == 2 * boxes ? '@' : i < boxes ? '$' : '.';
    }
    std::string text;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

// The solver's answer, as the exhaustive search states it.
int solver_pushes(const levels::Board& board) {
    const levels::SolveResult result = levels::solve(board, levels::SolveLimits{});
    EXPECT_TRUE(result.outcome == levels::SolveOutcome::kSolved ||
                result.outcome == levels::SolveOutcome::kNoSolution);
    return result.outcome == levels::SolveOutcome::kSolved ? result.pushes : NO_PUSHES_WIN;
}

TEST(SolveCutOffs, AgreeWithAnExhaustiveSearchOnFrozenBoxes) {
    for (const FreezeCase& c : kFreezeCases) {
        const levels::Board board = board_of(c.source);
        EXPECT_EQ(fewest_pushes(board, kExhaustiveBound), c.pushes) << c.name;
        EXPECT_EQ(solver_pushes(board), c.pushes) << c.name;
    }
}

TEST(SolveCutOffs, NeverCutASolvableRandomRoom) {
    std::mt19937 random(17);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string source = random_level(random);
        const levels::Board board = board_of(source.c_str());
        const int fewest = fewest_pushes(board, kExhaustiveBound);
        if (fewest != PUSHES_UNKNOWN) {
            ++compared;
            EXPECT_EQ(solver_pushes(board), fewest) << source;
        }
    }
    EXPECT_GT(compared, 250) << "most rooms are small enough to search exhaustively";
}

// The search for the fewest box changes against the exhaustive search's count, on random rooms:
// the same changes, a solution that makes them in the fewest pushes, and more changes in the
// solver's first solution now and then, which that search is there to mend.
TEST(SolveFewestChanges, AgreesWithAnExhaustiveSearchOnRandomRooms) {
    std::mt19937 random(29);
    int compared = 0;
    int mended = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string source = random_level(random);
        const levels::Board board = board_of(source.c_str());
        const int fewest = fewest_changes(board, kExhaustiveBound);
        const levels::SolveResult first = levels::solve(board, levels::SolveLimits{});
        if (fewest < 0 || first.outcome != levels::SolveOutcome::kSolved) {
            continue;
        }
        ++compared;
        const levels::SolveResult least = levels::solve_fewest_changes(
            levels::census_of(board), first.pushes, levels::SolveLimits{}, true);
        ASSERT_EQ(least.outcome, levels::SolveOutcome::kSolved) << source;
        EXPECT_EQ(least.changes, fewest) << source;
        const levels::ReplayResult replayed = levels::replay(board, least.moves);
        EXPECT_TRUE(replayed.won) << source;
        EXPECT_EQ(replayed.pushes, first.pushes) << source;
        EXPECT_EQ(levels::box_changes(replayed.box_pushes), fewest) << source;
        const int first_changes =
            levels::box_changes(levels::replay(board, first.moves).box_pushes);
        mended += first_changes > fewest ? 1 : 0;
    }
    EXPECT_GT(compared, 150) << "the solvable rooms are small enough to search exhaustively";
    EXPECT_GT(mended, 0) << "the solver's first solution is not always the one with the fewest";
}

// Stopped by a limit, the search names a bound below the fewest changes, not above them.
TEST(SolveFewestChanges, GivesABoundBelowTheFewestWhenItGivesUp) {
    const levels::Board board = board_of(kSolveCases[3].source);
    const int fewest = fewest_changes(board, kExhaustiveBound);
    ASSERT_GT(fewest, 0);
    for (long states : {1L, 5L, 20L}) {
        levels::SolveLimits limits;
        limits.max_states = states;
        const levels::SolveResult bound = levels::solve_fewest_changes(
            levels::census_of(board), kSolveCases[3].pushes, limits, true);
        EXPECT_EQ(bound.outcome, levels::SolveOutcome::kStateLimit) << states;
        EXPECT_LE(bound.changes, fewest) << states;
    }
}

}  // namespace
}  // namespace levels_test

// Tests of levels generate and evolve: on small rooms no start is farther than the one they make
// and its solution is push-optimal, the seed decides among equal starts and evolve's changes,
// evolve's room scores no lower than the drawn one and stays within it, its options hold, its
// trials keep to a start's room and score no lower than it, their limits end them as solve's do,
// and the faults of a room or a start are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "analysis.h"
#include "evolver.h"
#include "exhaustive.h"
#include "generator.h"
#include "levels_support.h"
#include "replay.h"
#include "solver.h"
#include "source.h"
#include "validation.h"

namespace levels_test {
namespace {

// Passed to every fewest_pushes call in this file, so each exhaustive figure compared with the
// generator's is taken under the same bound.
constexpr std::size_t kExhaustiveBound = 100000;

// A small room and the boxes to place in it.
struct RoomCase {
    // Names the test instance.
    const char* name;
    // Holds only '#', ' ' and '.', since the generator places the boxes and the man itself.
    const char* room;
    // Never more than the room's targets: each room here has at least this many '.'.
    int boxes;
};

// Each room is small enough for farthest_start to try every start. The open room has 14 plain
// floor cells, giving C(14,2) = 91 box placements times 12 man cells, or 1092 starts.
const RoomCase kRooms[] = {
    {"one_box_round_a_pillar",
     "#######\n"
     "#  .  #\n"
     "# ### #\n"
     "#     #\n"
     "#######\n",
     1},
    {"two_boxes_in_an_open_room",
     "######\n"
     "#    #\n"
     "# .. #\n"
     "#    #\n"
     "#    #\n"
     "######\n",
     2},
    {"one_box_of_three_targets",
     "#######\n"
     "#. . .#\n"
     "#     #\n"
     "#######\n",
     1},
    {"three_boxes",
     "######\n"
     "#  . #\n"
     "# .. #\n"
     "#    #\n"
     "#    #\n"
     "######\n",
     3},
};

// Reads a source that must hold one level and keeps the board it is placed on.
levels::Board board_of(const std::string& source) {
    return only_level(source).board;
}

// The cells within the walls' bounding box that are plain floor: every place a box or the man
// could start (cells outside the walls too, from where nothing is ever won).
std::vector<int> floor_cells(const levels::Board& room) {
    const std::vector<int> walls = levels::cells_with(room, COD_ZID);
    // Starting left at BOARD_COLS and right at 0 lets the first wall set both bounds.
    int left = BOARD_COLS;
    int right = 0;
    for (int cell : walls) {
        left = std::min(left, levels::col_of(cell));
        right = std::max(right, levels::col_of(cell));
    }
    std::vector<int> cells;
    for (int row = levels::row_of(walls.front()); row <= levels::row_of(walls.back()); ++row) {
        for (int col = left; col <= right; ++col) {
            // Only COD_PODEA cells are kept, so no start puts a box or the man on COD_CENTRU or
            // COD_ZID.
            if (room.code[row][col] == COD_PODEA) {
                cells.push_back(levels::cell_index(row, col));
            }
        }
    }
    return cells;
}

// The most pushes that any start of the room needs, by the exhaustive search of every way to
// place the boxes and the man on plain floor.
int farthest_start(const levels::Board& room, int boxes) {
    // The largest fewest-push count over every start: each choice of `boxes` floor cells for the
    // boxes, with the man on each remaining floor cell.
    const std::vector<int> cells = floor_cells(room);
    std::vector<bool> chosen(cells.size(), false);
    // Marking the last `boxes` entries gives the lowest arrangement in lexicographic order, since
    // false sorts before true. next_permutation then visits each combination once and returns
    // false after the last.
    std::fill(chosen.end() - boxes, chosen.end(), true);
    // farthest only rises from NO_PUSHES_WIN through std::max, so that value comes back if no
    // start scores higher.
    int farthest = NO_PUSHES_WIN;
    do {
        levels::Board start = room;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (chosen[i]) {
                start.code[levels::row_of(cells[i])][levels::col_of(cells[i])] = COD_CUTIE;
            }
        }
        // For each box placement, the man is tried on every floor cell the boxes left free.
        for (std::size_t man = 0; man < cells.size(); ++man) {
            if (!chosen[man]) {
                levels::Board with_man = start;
                with_man.code[levels::row_of(cells[man])][levels::col_of(cells[man])] = COD_OM;
                // Each start's pushes come from the exhaustive search, not from the solver under
                // test.
                farthest = std::max(farthest, fewest_pushes(with_man, kExhaustiveBound));
            }
        }
    } while (std::next_permutation(chosen.begin(), chosen.end()));
    return farthest;
}

class GenerateTest : public testing::TestWithParam<RoomCase> {};

TEST_P(GenerateTest, MakesAStartAsFarAsAnyWithAnOptimalSolution) {
    const RoomCase& c = GetParam();
    // The room is parsed from the table's text.
    const levels::Board room = board_of(c.room);
    levels::GenerateRequest request;
    // Only the box count is set; every other field of the request keeps its default.
    request.boxes = c.boxes;
    const levels::Generated made = levels::generate(room, request);
    // ASSERT: the level and moves checked below are only meaningful for a solved outcome.
    ASSERT_EQ(made.outcome, levels::SolveOutcome::kSolved);

    const std::vector<int> boxes = levels::cells_with(made.level, COD_CUTIE);
    const std::vector<int> men = levels::cells_with(made.level, COD_OM);
    EXPECT_EQ(static_cast<int>(boxes.size()), c.boxes);
    ASSERT_EQ(men.size(), 1u);
    for (int cell : boxes) {
        // Each box must stand where the room had plain COD_PODEA.
        EXPECT_EQ(levels::code_at(room, cell), COD_PODEA) << "a box on a target or a wall";
    }
    EXPECT_EQ(levels::code_at(room, men[0]), COD_PODEA) << "the man on a target or a wall";
    // The COD_CENTRU count of the made level must equal the room's, so the start covers no target.
    EXPECT_EQ(levels::cells_with(made.level, COD_CENTRU).size(),
              levels::cells_with(room, COD_CENTRU).size());

    // Replay confirms that the moves win and recounts the pushes independently of the generator.
    const levels::ReplayResult replayed = levels::replay(made.level, made.moves);
    EXPECT_EQ(replayed.error, "");
    EXPECT_TRUE(replayed.won);
    EXPECT_EQ(replayed.pushes, made.pushes);
    // The support code recounts the box changes and box lines from the moves; both must match the
    // generator's figures.
    EXPECT_EQ(turns_to_another_box(made.level, made.moves), made.box_changes);
    EXPECT_EQ(runs_of_pushes(made.level, made.moves), made.box_lines);
    // The solver and the exhaustive search must both agree with the pushes the generator reports,
    // so its solution is push-optimal.
    EXPECT_EQ(levels::solve(made.level, levels::SolveLimits{}).pushes, made.pushes);
    EXPECT_EQ(fewest_pushes(made.level, kExhaustiveBound), made.pushes);
    // No start of the room may need more pushes than the one the generator made.
    EXPECT_EQ(farthest_start(room, c.boxes), made.pushes);
}

INSTANTIATE_TEST_SUITE_P(SmallRooms, GenerateTest, testing::ValuesIn(kRooms),
                         [](const auto& info) { return std::string(info.param.name); });

// generate's output is the level's drawing, a blank line, then the moves, the counts and the ideas
// line, and nothing more.
TEST(GenerateOutput, PrintsTheLevelItsSolutionAndItsCounts) {
    const std::string path = scratch_file("room.txt", kRooms[0].room);
    const ToolRun run = run_tool({"generate", path});
    ASSERT_EQ(run.status, 0) << run.err;
    // The drawing ends at the first blank line. board_of reads it up to and including its last
    // newline.
    const std::size_t blank = run.out.find("\n\n");
    ASSERT_NE(blank, std::string::npos);
    const levels::Board level = board_of(run.out.substr(0, blank + 1));
    // After the blank line come the moves, the counts line and the ideas line, in that order.
    std::istringstream rest(run.out.substr(blank + 2));
    std::string moves;
    std::getline(rest, moves);
    const levels::ReplayResult replayed = levels::replay(level, moves);
    EXPECT_TRUE(replayed.won);
    std::string counts;
    std::getline(rest, counts);
    // The counts line must match figures recounted from the printed moves.
    EXPECT_EQ(counts, "moves: " + std::to_string(moves.size()) +
                          " pushes: " + std::to_string(replayed.pushes) +
                          " box lines: " + std::to_string(runs_of_pushes(level, moves)) +
                          " box changes: " + std::to_string(turns_to_another_box(level, moves)));
    std::string ideas;
    std::getline(rest, ideas);
    // Only the opening of the ideas line is checked; its figures are not.
    EXPECT_EQ(ideas.rfind("dead floor: ", 0), 0u) << ideas;
    // Rebuilding the output from its parts must give it exactly, so no extra line may follow. The
    // '\n' after draw_level's text forms the blank line.
    EXPECT_EQ(levels::draw_level(level) + "\n" + moves + "\n" + counts + "\n" + ideas + "\n",
              run.out);
}

// The same seed always gives the same output, and different seeds can choose different starts that
// are equally far.
TEST(GenerateSeed, TheSameSeedGivesTheSameLevelAndSeedsPickAmongEqualStarts) {
    // One box among three targets leaves several equally far starts to choose between.
    const std::string path = scratch_file("room.txt", kRooms[2].room);
    std::set<std::string> levels_made;
    for (const char* seed : {"0", "1", "2", "3", "4", "5", "6", "7"}) {
        const ToolRun first = run_tool({"generate", "--boxes", "1", "--seed", seed, path});
        const ToolRun again = run_tool({"generate", "--boxes", "1", "--seed", seed, path});
        ASSERT_EQ(first.status, 0) << first.err;
        // Two runs with one seed must agree byte for byte.
        EXPECT_EQ(first.out, again.out) << "seed " << seed;
        // Only the drawing is kept, so two seeds count as different only if they choose different
        // levels.
        levels_made.insert(first.out.substr(0, first.out.find("\n\n")));
    }
    // More than one distinct level among the eight seeds shows that the seed decides among equal
    // starts.
    EXPECT_GT(levels_made.size(), 1u);
}

// An open room of 4 targets: far too many positions to search within the limits below.
std::string open_room() {
    // A 20-wide wall row, ten rows of 18 floor cells between walls, and a closing wall row.
    std::string room = std::string(20, '#') + "\n";
    for (int row = 0; row < 10; ++row) {
        // The row of index 5 is drawn as all targets, only so that the replacement below can find
        // it.
        room += "#" + std::string(18, row == 5 ? '.' : ' ') + "#\n";
    }
    // That row becomes one with four targets, at columns 5, 6, 11 and 12 counting its left wall as
    // 0.
    room = replace_all(room, "#" + std::string(18, '.') + "#", "#    ..    ..      #");
    return room + std::string(20, '#') + "\n";
}

TEST(GenerateLimits, EndAsSolvesDo) {
    const std::string path = scratch_file("open.txt", open_room());
    struct LimitCase {
        // The option and its value, placed before the room's path.
        std::vector<std::string> option;
        levels::SolveOutcome outcome;
        // The limit as the message names it, value included.
        std::string limit;
    };
    const LimitCase cases[] = {
        {{"--max-states", "5"}, levels::SolveOutcome::kStateLimit, "state limit (--max-states 5)"},
        {{"--max-seconds", "0.01"},
         levels::SolveOutcome::kTimeLimit,
         "time limit (--max-seconds 0.01)"},
        {{"--max-memory", "1"},
         levels::SolveOutcome::kMemoryLimit,
         "memory limit (--max-memory 1)"},
    };
    // Each limit must end generate with status 3, an empty standard output and one message.
    for (const LimitCase& c : cases) {
        std::vector<std::string> args{"generate", c.option[0], c.option[1], path};
        const ToolRun run = run_tool(args);
        EXPECT_EQ(run.status, 3) << c.limit;
        EXPECT_EQ(run.out, "");
        const std::string prefix = "generate: gave up after ";
        const std::string suffix = " states: the " + c.limit + " was reached\n";
        // The state count between prefix and suffix varies, so only the ends are compared. ASSERT
        // first makes sure there is room for a count between them.
        ASSERT_GT(run.err.size(), prefix.size() + suffix.size()) << run.err;
        EXPECT_EQ(run.err.substr(0, prefix.size()), prefix);
        EXPECT_EQ(run.err.substr(run.err.size() - suffix.size()), suffix);
    }
    levels::GenerateRequest request;
    request.limits.max_states = 5;
    // Called directly, the state limit stops generate at exactly max_states states, here 5.
    EXPECT_EQ(levels::generate(board_of(open_room()), request).states, 5);
}

TEST(GenerateFaults, RoomsThatCannotBeUsed) {
    struct FaultCase {
        const char* room;
        std::vector<std::string> options;
        std::string message;
    };
    // Each room fails a check before any search. In the last case the row lacks its right wall.
    // The room is 5 by 3, so centring puts it at top 10 and left 13, counting from 0, and its
    // target lands at board row 11, column 16.
    const FaultCase cases[] = {
        {"#####\n#$ .#\n#####\n",
         {},
         "a room holds walls, floor and targets only: the generator places boxes and man"},
        {"#####\n#@ .#\n#####\n",
         {},
         "a room holds walls, floor and targets only: the generator places boxes and man"},
        {"#####\n#   #\n#####\n", {}, "the room has no targets"},
        {"#####\n#. .#\n#####\n", {"--boxes", "3"}, "the room has 2 targets, fewer than 3 boxes"},
        {"#####\n#  .#\n#####\n", {"--boxes", "2"}, "the room has 1 target, fewer than 2 boxes"},
        {"#####\n#  .\n#####\n", {}, "the target at row 11, column 16 is not enclosed by walls"},
    };
    for (const FaultCase& c : cases) {
        // Every case rewrites the same scratch file.
        const std::string path = scratch_file("fault.txt", c.room);
        std::vector<std::string> args{"generate"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(path);
        const ToolRun run = run_tool(args);
        EXPECT_EQ(run.status, 1) << c.room;
        // The message is one line, prefixed by the room's path.
        EXPECT_EQ(run.err, path + ": " + c.message + "\n");
    }
    const std::string path =
        scratch_file("dead.txt", "#######\n#     #\n# .#. #\n#     #\n#######\n");
    const ToolRun dead = run_tool({"generate", path});
    // Status 2, not the 1 of the room faults above: this room passes those checks, and generate
    // still finds no start.
    EXPECT_EQ(dead.status, 2);
    EXPECT_EQ(dead.err,
              "generate: no start in the room keeps every box and the man off the targets\n");
}

// A file of several rooms: generate names the one to use by its number, as solve does.
TEST(GenerateInput, ARoomOfAFileOfRoomsByItsNumber) {
    // The file holds kRooms[2], then kRooms[0].
    const std::string path =
        scratch_file("rooms.txt", std::string(kRooms[2].room) + "\n" + kRooms[0].room);
    const ToolRun unnamed = run_tool({"generate", path});
    EXPECT_EQ(unnamed.status, 1);
    // With two rooms and no number, generate must stop with status 1 and ask for one.
    EXPECT_EQ(unnamed.err, path + ": 2 levels: name one by its number, from 1\n");
    const ToolRun named = run_tool({"generate", path, "2"});
    const ToolRun alone = run_tool({"generate", scratch_file("first.txt", kRooms[0].room)});
    EXPECT_EQ(named.status, 0) << named.err;
    // Level 2 must give exactly what the second room alone gives, so the first room has no effect
    // on it.
    EXPECT_EQ(named.out, alone.out);
}

// The room of a level: its boxes and its man taken away.
levels::Board room_of(const levels::Board& level) {
    // Turns COD_CUTIE and COD_OM into COD_PODEA and keeps every other code, targets included.
    levels::Board room = level;
    for (auto& row : room.code) {
        for (short& code : row) {
            code = code == COD_CUTIE || code == COD_OM ? COD_PODEA : code;
        }
    }
    return room;
}

// The level, its solution and its figures line, as evolve printed them.
struct PrintedLevel {
    // Parsed from the drawing before the first blank line.
    levels::Board level;
    std::string moves;
    // The counts line that follows the moves.
    std::string figures;
};

// EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
// return void.
PrintedLevel printed_level(const std::string& out) {
    const std::size_t blank = out.find("\n\n");
    EXPECT_NE(blank, std::string::npos) << out;
    std::istringstream rest(out.substr(blank + 2));
    PrintedLevel printed{board_of(out.substr(0, blank + 1)), "", ""};
    std::getline(rest, printed.moves);
    std::getline(rest, printed.figures);
    return printed;
}

// Evolve must print a faultless level whose room has no more inside cells than the drawn one. The
// level must be the farthest start of its own room, and its score no lower than generate's on the
// drawn room.
TEST_P(GenerateTest, EvolveMakesTheFarthestStartOfARoomWithinTheDrawnOneThatScoresNoLower) {
    const RoomCase& c = GetParam();
    const std::string path = scratch_file("evolve.txt", c.room);
    const std::vector<std::string> args{
        "evolve", "--boxes", std::to_string(c.boxes), "--rounds", "40", "--seed", "3", path};
    const ToolRun run = run_tool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // A second run with the same arguments must print the same output.
    EXPECT_EQ(run_tool(args).out, run.out) << "the same seed, the same level";

    const PrintedLevel printed = printed_level(run.out);
    // The room is recovered by clearing the level's boxes and man.
    const levels::Board room = room_of(printed.level);
    // cell_faults must find nothing in the printed level, judged against its own census.
    EXPECT_EQ(levels::cell_faults(printed.level, levels::census_of(printed.level)).size(), 0u);
    const levels::Board drawn = board_of(c.room);
    // The evolved room may not have more cells inside than the drawn room, as cells_inside counts
    // them.
    EXPECT_LE(levels::cells_inside(room, levels::neighbours_of_cells()).size(),
              levels::cells_inside(drawn, levels::neighbours_of_cells()).size());
    const levels::ReplayResult replayed = levels::replay(printed.level, printed.moves);
    EXPECT_TRUE(replayed.won);
    const int lines = runs_of_pushes(printed.level, printed.moves);
    const int changes = turns_to_another_box(printed.level, printed.moves);
    // The figures line must match the lines, changes and pushes recounted from the printed moves.
    EXPECT_EQ(printed.figures, "moves: " + std::to_string(printed.moves.size()) +
                                   " pushes: " + std::to_string(replayed.pushes) +
                                   " box lines: " + std::to_string(lines) +
                                   " box changes: " + std::to_string(changes));
    // The printed solution must be push-optimal, and its start as far as any start of the evolved
    // room.
    EXPECT_EQ(fewest_pushes(printed.level, kExhaustiveBound), replayed.pushes);
    EXPECT_EQ(farthest_start(room, c.boxes), replayed.pushes);

    levels::GenerateRequest request;
    request.boxes = c.boxes;
    const levels::Generated first = levels::generate(drawn, request);
    // Both scores set their first two fields true. The evolved level's must not compare below the
    // one generate makes from the drawn room.
    EXPECT_FALSE(
        (levels::EvolveScore{true, true, lines, changes, replayed.pushes} <
         levels::EvolveScore{true, true, runs_of_pushes(first.level, first.moves),
                             turns_to_another_box(first.level, first.moves), first.pushes}));
}

bool ends_with(const std::string& text, const std::string& end) {
    // The size check comes first, so the start position given to compare never underflows.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// True when every cell holds what its mirror image across the walls' middle column holds.
bool left_right_symmetric(const levels::Board& room) {
    // The mirror axis runs between the extreme COD_ZID columns. With walls from column 13 to 19,
    // column 14 mirrors to 18.
    int left = BOARD_COLS;
    int right = 0;
    for (int wall : levels::cells_with(room, COD_ZID)) {
        left = std::min(left, levels::col_of(wall));
        right = std::max(right, levels::col_of(wall));
    }
    // Every row of the board is compared, including rows above and below the room.
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = left; col <= right; ++col) {
            // left + right - col is the mirrored column. Each pair is checked from both sides,
            // which does no harm.
            if (room.code[row][col] != room.code[row][left + right - col]) {
                return false;
            }
        }
    }
    return true;
}

// Below the least pushes asked for, rooms climb on pushes: the level never takes fewer than the
// drawn room's, and a mirrored run keeps a symmetric room symmetric.
TEST(EvolveOptions, MinPushesNeverLosesPushesAndMirrorKeepsSymmetry) {
    // A least-pushes target of 1000 exceeds what these small rooms can reach, so every round of
    // the run climbs on pushes.
    for (const RoomCase& c : kRooms) {
        const std::string path = scratch_file("evolve.txt", c.room);
        const std::string boxes = std::to_string(c.boxes);
        const ToolRun run = run_tool({"evolve", "--boxes", boxes, "--rounds", "30", "--mirror",
                                      "--min-pushes", "1000", path});
        ASSERT_EQ(run.status, 0) << run.err;
        const levels::Board level = printed_level(run.out).level;
        levels::GenerateRequest request;
        request.boxes = c.boxes;
        // The evolved level takes at least as many pushes as generate's start for the drawn room.
        EXPECT_GE(fewest_pushes(level, kExhaustiveBound),
                  levels::generate(board_of(c.room), request).pushes)
            << c.name;
        // Only symmetric rooms are checked. three_boxes has its lone top target off centre, so
        // three of the four rooms qualify.
        if (left_right_symmetric(board_of(c.room))) {
            EXPECT_TRUE(left_right_symmetric(room_of(level))) << c.name << "\n" << run.out;
        }
    }
}

// The pillar's room evolves towards a corridor the box is pushed along; with no share of
// tunnel pushes allowed, the level it prints pushes no box between two walls.
TEST(EvolveOptions, MaxTunnelKeepsTheSolutionOutOfTunnels) {
    const RoomCase& pillar = kRooms[0];
    const std::string path = scratch_file("evolve.txt", pillar.room);
    // Index 0 collects the count with share 100, and index 1 the count with share 0.
    int between[2] = {};
    for (const char* share : {"100", "0"}) {
        const ToolRun run =
            run_tool({"evolve", "--rounds", "40", "--seed", "3", "--max-tunnel", share, path});
        ASSERT_EQ(run.status, 0) << run.err;
        const PrintedLevel printed = printed_level(run.out);
        EXPECT_TRUE(levels::replay(printed.level, printed.moves).won) << run.out;
        // share[0] == '0' is true only for "0", so each run fills its own slot.
        between[share[0] == '0'] = pushes_between_walls(printed.level, printed.moves);
    }
    // With tunnels allowed, the pillar's room does produce pushes between walls, so the 0 in the
    // next check is not trivial.
    EXPECT_GT(between[0], 0);
    EXPECT_EQ(between[1], 0);
}

TEST(EvolveLimits, EndAsSolvesDoOrWithTheBestRoomSoFar) {
    const std::string open = scratch_file("open.txt", open_room());
    // The state limit gives an exact count, so the whole message is compared.
    const ToolRun states = run_tool({"evolve", "--max-states", "5", open});
    EXPECT_EQ(states.status, 3);
    EXPECT_EQ(states.out, "");
    EXPECT_EQ(states.err,
              "evolve: gave up after 5 states: the state limit (--max-states 5) was reached\n");
    const ToolRun memory = run_tool({"evolve", "--max-memory", "1", open});
    EXPECT_EQ(memory.status, 3);
    // The state count reached before the memory limit varies, so only the end of the message is
    // compared.
    EXPECT_TRUE(ends_with(memory.err, " states: the memory limit (--max-memory 1) was reached\n"))
        << memory.err;

    const std::string small = scratch_file("small.txt", kRooms[1].room);
    // A time limit ends an evolve run with status 0 and the best room so far printed, unlike
    // generate's status 3.
    const ToolRun timed =
        run_tool({"evolve", "--rounds", "100000000", "--max-seconds", "0.2", small});
    EXPECT_EQ(timed.status, 0);
    // A full level must still be printed, its figures line included.
    EXPECT_TRUE(printed_level(timed.out).figures.rfind("moves: ", 0) == 0) << timed.out;
    const std::string prefix = "evolve: the time limit (--max-seconds 0.2) ended it after ";
    EXPECT_EQ(timed.err.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(ends_with(timed.err, " of 100000000 rounds, with the best room so far\n"))
        << timed.err;

    // --rounds must be above 0; 0 is a usage error with status 64.
    const ToolRun bad = run_tool({"evolve", "--rounds", "0", small});
    EXPECT_EQ(bad.status, 64);
    EXPECT_EQ(bad.err,
              "pellimar-levels evolve: --rounds needs a whole number above 0; see "
              "'pellimar-levels evolve --help'\n");
    // --rounds is evolve's option only, so generate rejects it as unknown.
    const ToolRun not_generates = run_tool({"generate", "--rounds", "3", small});
    EXPECT_EQ(not_generates.status, 64);
    EXPECT_EQ(not_generates.err,
              "pellimar-levels generate: unknown option '--rounds'; see "
              "'pellimar-levels generate --help'\n");
}

// Starts for evolve's trials: small levels, symmetric in walls and targets.
const char* const kStarts[] = {
    "#######\n"
    "#  .$ #\n"
    "# ### #\n"
    "#@    #\n"
    "#######\n",
    "######\n"
    "#    #\n"
    "# .. #\n"
    "# $$ #\n"
    "#  @ #\n"
    "######\n",
};

// How many cells of a level hold a code.
std::size_t count_of(const levels::Board& level, int code) {
    // Counts the board cells that hold the given code.
    return levels::cells_with(level, code).size();
}

// The trials keep the start's boxes and targets and its room's size, the symmetry of its walls
// and targets when mirrored, and print a start the game's file holds with a push-optimal
// solution, the same for the same seed.
TEST(EvolveAnneal, PrintsASolvedStartOfTheSameKindWithinTheStartsRoom) {
    for (const char* text : kStarts) {
        const std::string path = scratch_file("start.txt", text);
        const levels::Board start = board_of(text);
        // Each start is tried without and with --mirror.
        for (const bool mirror : {false, true}) {
            std::vector<std::string> args{"evolve", "--anneal", "--rounds", "40", "--seed", "3"};
            if (mirror) {
                args.emplace_back("--mirror");
            }
            args.push_back(path);
            const ToolRun run = run_tool(args);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            // A second run with the same seed must print the same output.
            EXPECT_EQ(run_tool(args).out, run.out) << "the same seed, the same level";
            const PrintedLevel printed = printed_level(run.out);
            const levels::Board& level = printed.level;
            // cell_faults must find nothing in the printed level, judged against its own census.
            EXPECT_EQ(levels::cell_faults(level, levels::census_of(level)).size(), 0u) << run.out;
            // No '*' or '+' may appear: convert refuses both, because the game's file has one code
            // per cell.
            EXPECT_EQ(run.out.find_first_of("*+"), std::string::npos) << run.out;
            // The trials keep the start's number of boxes, targets and men.
            for (int code : {COD_CUTIE, COD_CENTRU, COD_OM}) {
                EXPECT_EQ(count_of(level, code), count_of(start, code)) << run.out;
            }
            // The level may not have more inside cells than the start, as cells_inside counts
            // them.
            EXPECT_LE(levels::cells_inside(level, levels::neighbours_of_cells()).size(),
                      levels::cells_inside(start, levels::neighbours_of_cells()).size());
            const levels::ReplayResult replayed = levels::replay(level, printed.moves);
            EXPECT_TRUE(replayed.won) << run.out;
            // The printed solution must take the fewest pushes the exhaustive search finds.
            EXPECT_EQ(fewest_pushes(level, kExhaustiveBound), replayed.pushes) << run.out;
            // With --mirror, the room must stay symmetric.
            if (mirror) {
                EXPECT_TRUE(left_right_symmetric(room_of(level))) << run.out;
            }
        }
    }
}

// The pillar's start pushes its box along a tunnel; with no share of tunnel pushes allowed, the
// trials leave it and print a level whose solution pushes no box between two walls.
TEST(EvolveAnneal, MaxTunnelKeepsTheAnswerOutOfTunnels) {
    const std::string path = scratch_file("start.txt", kStarts[0]);
    // The hand-written move string solves the start, and this check confirms that it pushes a box
    // between walls.
    EXPECT_GT(pushes_between_walls(board_of(kStarts[0]), "rrrruuL"), 0) << "the start's solution";
    const ToolRun run = run_tool(
        {"evolve", "--anneal", "--rounds", "60", "--seed", "3", "--max-tunnel", "0", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const PrintedLevel printed = printed_level(run.out);
    EXPECT_TRUE(levels::replay(printed.level, printed.moves).won) << run.out;
    // With share 0, the printed solution may push no box between two walls.
    EXPECT_EQ(pushes_between_walls(printed.level, printed.moves), 0) << run.out;
}

// The score decides where the trials go: the level met that scores highest is the answer, so
// scoring pushes never prints fewer than the start takes and scoring their opposite never more,
// and the two part.
TEST(EvolveAnneal, TheScoreDecidesTheLevelKept) {
    // The second start, with its two boxes and two targets.
    const levels::Board start = board_of(kStarts[1]);
    // The start's fewest pushes is the bound the two runs are compared against.
    const int start_pushes = fewest_pushes(start, kExhaustiveBound);
    levels::EvolveRequest request;
    request.rounds = 60;
    request.generate.seed = 5;
    int pushes[2] = {};
    // The same anneal is run twice: sign 1 scores pushes, and sign -1 scores their negation.
    for (const double sign : {1.0, -1.0}) {
        const levels::Evolved annealed = levels::anneal(
            start, request,
            [sign](const levels::Board& level, const std::string& moves) {
                // The score is the replayed push count, times the sign.
                return sign * levels::replay(level, moves).pushes;
            },
            [](long, const levels::Generated&) {});
        ASSERT_EQ(annealed.made.outcome, levels::SolveOutcome::kSolved);
        // Without limits, every requested round runs.
        EXPECT_EQ(annealed.rounds, request.rounds);
        // The kept level's reported pushes must be its exhaustive fewest.
        EXPECT_EQ(fewest_pushes(annealed.made.level, kExhaustiveBound), annealed.made.pushes);
        // Index 0 holds the positive run and index 1 the negative.
        pushes[sign < 0] = annealed.made.pushes;
    }
    // Scoring pushes keeps at least the start's pushes, scoring their opposite at most, and the
    // two results must differ.
    EXPECT_GE(pushes[0], start_pushes);
    EXPECT_LE(pushes[1], start_pushes);
    EXPECT_GT(pushes[0], pushes[1]);
}

// The score of the trials by ideas: the difficulty counts, and dead floor and repeated work cost,
// more once beyond the few. Each case is a level's figures and one changed from them.
TEST(EvolveAnneal, DeadFloorAndRepeatedWorkCostTheDifficultyCounts) {
    // The base figures that each case changes in one field.
    levels::Ideas base;
    base.pushes = 40;
    // The first field of dead is its count of dead cells, which the cases below change.
    base.dead = {2, 40};
    base.repeated = 8;
    base.difficulty = 12;
    struct Changed {
        const char* what;
        levels::Ideas ideas;
        bool scores_higher;
    };
    std::vector<Changed> cases;
    // Copies the base and applies one change to the copy, leaving the base as it was.
    const auto with = [&base](auto change) {
        levels::Ideas changed = base;
        change(changed);
        return changed;
    };
    cases.push_back({"harder", with([](levels::Ideas& i) { i.difficulty = 13; }), true});
    cases.push_back({"a dead cell more", with([](levels::Ideas& i) { i.dead.dead = 3; }), false});
    cases.push_back({"no dead cell", with([](levels::Ideas& i) { i.dead.dead = 0; }), true});
    cases.push_back(
        {"a repeated push more", with([](levels::Ideas& i) { i.repeated = 9; }), false});
    cases.push_back({"no repeats", with([](levels::Ideas& i) { i.repeated = 0; }), true});
    for (const Changed& c : cases) {
        // The comparison is strict, so a change that leaves the score equal counts as not higher.
        EXPECT_EQ(levels::idea_score(c.ideas) > levels::idea_score(base), c.scores_higher)
            << c.what;
    }
    // One more dead cell or repeated push costs more beyond the few than within them.
    const auto cost_of_one_more = [&with](auto at, auto one_more) {
        const levels::Ideas there = with(at);
        levels::Ideas more = there;
        one_more(more);
        return levels::idea_score(there) - levels::idea_score(more);
    };
    // dead and repeated build setters that place the figure at a given count.
    const auto dead = [](int cells) { return [cells](levels::Ideas& i) { i.dead.dead = cells; }; };
    const auto repeated = [](int pushes) {
        return [pushes](levels::Ideas& i) { i.repeated = pushes; };
    };
    const auto add_dead = [](levels::Ideas& i) { ++i.dead.dead; };
    const auto add_repeated = [](levels::Ideas& i) { ++i.repeated; };
    // Going from 4 to 5 dead cells must cost more than going from 1 to 2.
    EXPECT_GT(cost_of_one_more(dead(4), add_dead), cost_of_one_more(dead(1), add_dead));
    // Going from 10 to 11 repeated pushes must cost more than going from 2 to 3.
    EXPECT_GT(cost_of_one_more(repeated(10), add_repeated),
              cost_of_one_more(repeated(2), add_repeated));
}

TEST(EvolveAnneal, RefusesAStartItCannotUse) {
    struct Refused {
        const char* start;
        std::vector<std::string> options;
        int status;
        std::string err;
    };
    // A start with '*' is refused on reading with status 1. The two boxes side by side cannot be
    // solved, giving 2. A zero temperature is a usage error, giving 64.
    const Refused cases[] = {
        {"#####\n#@*.#\n#####\n",
         {},
         1,
         ":2:3: level 1: '*' (a box on a target) cannot be stored: the game's file has one code "
         "per cell\n"},
        {"#######\n#@$$..#\n#######\n", {}, 2, "evolve: the start of the trials has no solution\n"},
        {"#####\n#@$.#\n#####\n",
         {"--temperature", "0"},
         64,
         "pellimar-levels evolve: --temperature needs a number above 0; see "
         "'pellimar-levels evolve --help'\n"},
    };
    for (const Refused& c : cases) {
        // Every case rewrites the same scratch file.
        const std::string path = scratch_file("start.txt", c.start);
        std::vector<std::string> args{"evolve", "--anneal"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(path);
        const ToolRun run = run_tool(args);
        EXPECT_EQ(run.status, c.status) << c.start;
        // Nothing reaches the standard output for any refused start.
        EXPECT_EQ(run.out, "") << c.start;
        // Only the end of the message is compared, because the read error opens with the scratch
        // path.
        EXPECT_TRUE(ends_with(run.err, c.err)) << run.err;
    }
}

}  // namespace
}  // namespace levels_test

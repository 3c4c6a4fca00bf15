// Tests of the shipped sets of levels: each level passes check, each kept solution wins its level
// with the figures that levels/README.md states, each optimum is proven by the generator in the
// level's room or by the solver, and each set rises in difficulty to two last levels above every
// earlier one, small, with little dead floor and little repeated work, the second's above the
// whole first set.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "analysis.h"
#include "generator.h"
#include "ideas.h"
#include "levels_support.h"
#include "replay.h"
#include "solver.h"
#include "source.h"
#include "use.h"
#include "validation.h"

namespace levels_test {
namespace {

// What the last levels of each set must keep to, on their kept solutions.
constexpr int kFirstFinale = 9;               // levels from this one on end the set
constexpr int kFinaleMostReachable = 70;      // cells the man may reach
constexpr int kFinaleMostDeadShare = 10;      // dead cells in every hundred reachable
constexpr int kFinaleMostRepeatedShare = 25;  // repeated pushes in every hundred
constexpr int kFinaleMostTunnelShare = 15;    // pushes along a tunnel in every hundred

// The pairs of shipped levels a strong player ranked, as set, harder level and easier level: the
// difficulty figure must rank them so.
struct Ranked {
    int set;
    int harder;
    int easier;
};
constexpr Ranked kPlayerRanked[] = {{1, 7, 4}};

// His other pairs set the second set's tower, now its level 3, above two levels the set shipped
// once (tests/levels/player_ranked.txt, with their kept solutions). The proof of their fewest box
// changes is stated here as `solve` made it, since the cellar's takes minutes; the colonnade's,
// a few seconds, is made again.
constexpr int kTowerLevel = 3;
struct FormerLevel {
    int fewest_changes;
    long positions;
    bool proven_again;
};
constexpr FormerLevel kBelowTheTower[] = {{5, 274400, true}, {33, 9581834, false}};

// The levels, as set and level, whose proof of the fewest box changes takes more than a few
// seconds; the tests take their figures from the table.
const std::set<std::pair<int, int>> kSlowProofs = {{2, 3}};

// The levels, as set and level, whose rooms take longer to generate than the levels take to
// solve; the solver proves those levels.
const std::set<std::pair<int, int>> kSlowRooms = {{2, 3}};

std::string two_digits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// A shipped set: its number, the heading of its part of levels/README.md, the folder of its
// rooms, its levels and their kept solutions.
struct ShippedSet {
    int number;
    std::string heading;
    std::string rooms;
    std::vector<levels::Board> boards;
    std::vector<std::string> solutions;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The first set: the game's own levels, levels/NN.txt, each with its one line of NN.solution.
ShippedSet first_set() {
    ShippedSet set{1, "## The ten levels", std::string(SHIPPED_LEVELS_DIR) + "/rooms", {}, {}};
    for (int level = 1; level <= NUMAR_NIVELURI; ++level) {
        const std::string path = std::string(SHIPPED_LEVELS_DIR) + "/" + two_digits(level);
        set.boards.push_back(only_level_of_file(path + ".txt").board);
        const std::string solution = read_file(path + ".solution");
        EXPECT_EQ(std::count(solution.begin(), solution.end(), '\n'), 1) << path << ".solution";
        set.solutions.push_back(solution.substr(0, solution.find('\n')));
    }
    return set;
}

// The second set: the collection levels/sets/2.txt and a line of 2.solutions for each level.
ShippedSet second_set() {
    const std::string sets = std::string(SHIPPED_LEVELS_DIR) + "/sets";
    ShippedSet set{2, "## The second set", sets + "/rooms", {}, {}};
    for (const levels::SourceLevel& level :
         all_levels(levels::read_collection_file(sets + "/2.txt"))) {
        EXPECT_EQ(levels::fault_lines(level.faults, level.file), std::vector<std::string>{});
        set.boards.push_back(level.board);
    }
    set.solutions = lines_of(read_file(sets + "/2.solutions"));
    EXPECT_EQ(set.solutions.size(), set.boards.size());
    return set;
}

// One reader for each set the tool ships.
static_assert(levels::kShippedSets == 2);

const std::vector<ShippedSet>& shipped_sets() {
    static const std::vector<ShippedSet> sets{first_set(), second_set()};
    return sets;
}

// One row of a table of levels in levels/README.md.
struct TableRow {
    int level;
    int boxes;
    int pushes;
    int moves;
    int box_lines;
    int box_changes;
    int reachable;
    int tunnel_pushes;
};

std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream text(line);
    std::string cell;
    std::getline(text, cell, '|');
    while (std::getline(text, cell, '|')) {
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

int column_of(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no column " << name << " in the table of levels";
    return 0;
}

// The numbers that open the named columns, row by row, of the first table after the heading
// whose header starts so: "7 (16 %)" reads 7.
std::vector<std::vector<int>> table_numbers(const std::string& heading, const std::string& start,
                                            const std::vector<const char*>& names) {
    std::istringstream text(read_file(std::string(SHIPPED_LEVELS_DIR) + "/README.md"));
    std::string line;
    while (std::getline(text, line) && line != heading) {
    }
    while (std::getline(text, line) && line.rfind(start, 0) != 0) {
    }
    const std::vector<std::string> header = cells_of(line);
    std::vector<int> columns;
    for (const char* name : names) {
        columns.push_back(column_of(header, name));
    }
    std::getline(text, line);
    std::vector<std::vector<int>> rows;
    while (std::getline(text, line) && line.rfind("|", 0) == 0) {
        const std::vector<std::string> cells = cells_of(line);
        std::vector<int> values;
        for (int column : columns) {
            values.push_back(std::stoi(cells[column]));
        }
        rows.push_back(values);
    }
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(NUMAR_NIVELURI)) << heading;
    return rows;
}

// The rows of the first table of levels after the heading: its columns Level, Boxes, Optimal
// pushes, Moves, Box lines, Box changes, Reachable cells and Tunnel pushes.
std::vector<TableRow> readme_table(const std::string& heading) {
    std::vector<TableRow> rows;
    for (const std::vector<int>& v :
         table_numbers(heading, "| Level | Name |",
                       {"Level", "Boxes", "Optimal pushes", "Moves", "Box lines", "Box changes",
                        "Reachable cells", "Tunnel pushes"})) {
        rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    return rows;
}

// One row of a table of the figures of ideas.
struct IdeasRow {
    int level;
    int dead;
    int repeated;
    int fewest_changes;
    int positions;
    int difficulty;
};

std::vector<IdeasRow> ideas_table(const std::string& heading) {
    std::vector<IdeasRow> rows;
    for (const std::vector<int>& v :
         table_numbers(heading, "| Level | Dead floor |",
                       {"Level", "Dead floor", "Repeated pushes", "Fewest box changes",
                        "Proof positions", "Difficulty"})) {
        rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    return rows;
}

// The cells the man could walk to from his start if the boxes were floor.
int reachable_cells(const levels::Board& board) {
    std::vector<int> todo = levels::cells_with(board, COD_OM);
    std::set<int> reached(todo.begin(), todo.end());
    while (!todo.empty()) {
        const int cell = todo.back();
        todo.pop_back();
        for (const levels::Direction& direction : levels::kDirections) {
            const int next = levels::neighbour(cell, direction);
            if (next != levels::kOffBoard && levels::code_at(board, next) != COD_ZID &&
                reached.insert(next).second) {
                todo.push_back(next);
            }
        }
    }
    return static_cast<int>(reached.size());
}

TEST(ShippedSets, EachLevelHasNoFaultAndStartsOffTheTargets) {
    for (const ShippedSet& set : shipped_sets()) {
        ASSERT_EQ(set.boards.size(), static_cast<std::size_t>(NUMAR_NIVELURI));
        for (std::size_t i = 0; i < set.boards.size(); ++i) {
            const levels::Board& board = set.boards[i];
            for (const levels::Fault& fault :
                 levels::cell_faults(board, levels::census_of(board))) {
                ADD_FAILURE() << "set " << set.number << " level " << i + 1 << ", row "
                              << fault.place.row << ", column " << fault.place.col << ": "
                              << levels::fault_message(fault);
            }
            for (int row = 0; row < BOARD_ROWS; ++row) {
                for (int col = 0; col < BOARD_COLS; ++col) {
                    EXPECT_FALSE(board.target_below[row][col] && board.code[row][col] != COD_CENTRU)
                        << "set " << set.number << " level " << i + 1 << ": row " << row
                        << ", column " << col << " starts on a target";
                }
            }
        }
    }
}

TEST(ShippedSets, EachConvertsIntoAFileThatPassesCheck) {
    const std::string out = scratch_path("shipped.in");
    std::vector<std::string> first{"convert", out};
    for (int level = 1; level <= NUMAR_NIVELURI; ++level) {
        first.push_back(std::string(SHIPPED_LEVELS_DIR) + "/" + two_digits(level) + ".txt");
    }
    const std::vector<std::string> second{"convert", out,
                                          std::string(SHIPPED_LEVELS_DIR) + "/sets/2.txt"};
    for (const std::vector<std::string>& convert : {first, second}) {
        ASSERT_EQ(run_tool(convert).status, 0) << convert.back();
        const ToolRun run = run_tool({"check", out});
        EXPECT_EQ(run.status, 0) << convert.back();
        EXPECT_EQ(run.err, "");
    }
}

TEST(ShippedSets, KeptSolutionsWinWithTheStatedFigures) {
    for (const ShippedSet& set : shipped_sets()) {
        const std::vector<TableRow> table = readme_table(set.heading);
        ASSERT_EQ(table.size(), set.boards.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::string where =
                "set " + std::to_string(set.number) + " level " + std::to_string(i + 1);
            const levels::Board& board = set.boards[i];
            const std::string& moves = set.solutions[i];
            const levels::ReplayResult replayed = levels::replay(board, moves);
            const TableRow& row = table[i];
            EXPECT_EQ(row.level, static_cast<int>(i + 1)) << where;
            EXPECT_EQ(static_cast<int>(levels::cells_with(board, COD_CUTIE).size()), row.boxes)
                << where;
            EXPECT_EQ(replayed.error, "") << where;
            EXPECT_TRUE(replayed.won) << where;
            EXPECT_EQ(replayed.pushes, row.pushes) << where;
            EXPECT_EQ(replayed.moves, row.moves) << where;
            EXPECT_EQ(runs_of_pushes(board, moves), row.box_lines) << where;
            EXPECT_EQ(turns_to_another_box(board, moves), row.box_changes) << where;
            EXPECT_EQ(reachable_cells(board), row.reachable) << where;
            EXPECT_EQ(pushes_between_walls(board, moves), row.tunnel_pushes) << where;
        }
    }
}

// The figures of ideas in the tables: the dead floor of each level and the repeated work of its
// kept solution as the tool counts them, the kept solution making the fewest box changes, and
// the difficulty the figure makes of the table's own figures.
TEST(ShippedSets, FiguresOfIdeasAreTheStatedOnes) {
    for (const ShippedSet& set : shipped_sets()) {
        const std::vector<TableRow> table = readme_table(set.heading);
        const std::vector<IdeasRow> ideas = ideas_table(set.heading);
        ASSERT_EQ(ideas.size(), set.boards.size());
        for (std::size_t i = 0; i < ideas.size(); ++i) {
            const std::string where =
                "set " + std::to_string(set.number) + " level " + std::to_string(i + 1);
            const levels::Board& board = set.boards[i];
            const IdeasRow& row = ideas[i];
            EXPECT_EQ(row.level, static_cast<int>(i + 1)) << where;
            const levels::DeadFloor floor = levels::dead_floor(board);
            EXPECT_EQ(floor.dead, row.dead) << where;
            EXPECT_EQ(floor.reachable, table[i].reachable) << where;
            const levels::ReplayResult replayed = levels::replay(board, set.solutions[i]);
            EXPECT_EQ(levels::repeated_pushes(board, replayed.box_pushes), row.repeated) << where;
            EXPECT_EQ(table[i].box_changes, row.fewest_changes) << where << ": the kept solution";
            levels::Ideas stated;
            stated.boxes = table[i].boxes;
            stated.pushes = table[i].pushes;
            stated.dead = {row.dead, table[i].reachable};
            stated.repeated = row.repeated;
            stated.fewest = {true, row.fewest_changes, table[i].box_changes, row.positions};
            EXPECT_EQ(levels::difficulty_of(stated), row.difficulty) << where;
        }
    }
}

// The levels the second set shipped once, below its tower in the player's ranking, with their
// kept solutions.
struct FormerLevels {
    std::vector<levels::SourceLevel> levels;
    std::vector<std::string> solutions;
};

FormerLevels former_levels() {
    const std::string fixtures = std::string(LEVELS_TEST_DIR) + "/player_ranked";
    FormerLevels former{all_levels(levels::read_collection_file(fixtures + ".txt")),
                        lines_of(read_file(fixtures + ".solutions"))};
    EXPECT_EQ(former.levels.size(), std::size(kBelowTheTower));
    EXPECT_EQ(former.solutions.size(), std::size(kBelowTheTower));
    return former;
}

TEST(ShippedSets, TheDifficultyRanksLevelsAsThePlayerDid) {
    for (const Ranked& pair : kPlayerRanked) {
        const std::vector<IdeasRow> ideas = ideas_table(shipped_sets()[pair.set - 1].heading);
        EXPECT_GT(ideas[pair.harder - 1].difficulty, ideas[pair.easier - 1].difficulty)
            << "set " << pair.set << ": level " << pair.harder << " against level " << pair.easier;
    }
    const int tower = ideas_table(shipped_sets()[1].heading)[kTowerLevel - 1].difficulty;
    const FormerLevels former = former_levels();
    for (std::size_t i = 0; i < former.levels.size() && i < former.solutions.size(); ++i) {
        const levels::Board& board = former.levels[i].board;
        const levels::ReplayResult replayed = levels::replay(board, former.solutions[i]);
        ASSERT_TRUE(replayed.won) << former.levels[i].title;
        levels::Ideas ideas;
        ideas.boxes = levels::census_of(board).boxes.count;
        ideas.pushes = replayed.pushes;
        ideas.dead = levels::dead_floor(board);
        ideas.repeated = levels::repeated_pushes(board, replayed.box_pushes);
        const FormerLevel& stated = kBelowTheTower[i];
        ideas.fewest = {true, stated.fewest_changes, stated.fewest_changes, stated.positions};
        EXPECT_GT(tower, levels::difficulty_of(ideas)) << former.levels[i].title;
    }
}

// The fewest box changes of the former levels whose proof is quick, proven again.
TEST(FormerLevelProof, TheStatedFewestBoxChangesAreProven) {
    const FormerLevels former = former_levels();
    for (std::size_t i = 0; i < former.levels.size() && i < former.solutions.size(); ++i) {
        if (!kBelowTheTower[i].proven_again) {
            continue;
        }
        const levels::Board& board = former.levels[i].board;
        const int pushes = levels::replay(board, former.solutions[i]).pushes;
        const levels::SolveResult proof =
            levels::solve_fewest_changes(levels::census_of(board), pushes, {}, false);
        EXPECT_EQ(proof.outcome, levels::SolveOutcome::kSolved) << former.levels[i].title;
        EXPECT_EQ(proof.changes, kBelowTheTower[i].fewest_changes) << former.levels[i].title;
        EXPECT_EQ(proof.states, kBelowTheTower[i].positions) << former.levels[i].title;
    }
}

// A level of a shipped set: the set's number and the level's, from 1.
struct LevelOfSet {
    int set;
    int level;
};

std::vector<LevelOfSet> every_shipped_level() {
    std::vector<LevelOfSet> all;
    for (int set = 1; set <= static_cast<int>(levels::kShippedSets); ++set) {
        for (int level = 1; level <= NUMAR_NIVELURI; ++level) {
            all.push_back({set, level});
        }
    }
    return all;
}

class ShippedLevelProof : public testing::TestWithParam<LevelOfSet> {};

// Each level is proven optimal in pushes once, by the cheaper of its proofs: a level with a room
// rooms/NN.txt beside it is what generate makes in that room, whose search of every position
// proves its pushes; the others, and those quicker to solve, are solved.
TEST_P(ShippedLevelProof, TheStatedPushesAreTheFewest) {
    const LevelOfSet which = GetParam();
    const ShippedSet& set = shipped_sets()[which.set - 1];
    const levels::Board& board = set.boards[which.level - 1];
    const int pushes = readme_table(set.heading)[which.level - 1].pushes;
    const std::string room = set.rooms + "/" + two_digits(which.level) + ".txt";
    if (std::ifstream(room) && kSlowRooms.count({which.set, which.level}) == 0) {
        levels::GenerateRequest request;
        request.boxes = static_cast<int>(levels::cells_with(board, COD_CUTIE).size());
        const levels::Generated made = levels::generate(only_level_of_file(room).board, request);
        EXPECT_EQ(levels::draw_level(made.level), levels::draw_level(board)) << room;
        EXPECT_EQ(made.pushes, pushes) << room;
        return;
    }
    const levels::SolveResult result = levels::solve(board, {});
    EXPECT_EQ(result.outcome, levels::SolveOutcome::kSolved);
    EXPECT_EQ(result.pushes, pushes);
}

// The levels whose proof of the fewest box changes is quick.
std::vector<LevelOfSet> quickly_proven_levels() {
    std::vector<LevelOfSet> quick;
    for (const LevelOfSet& which : every_shipped_level()) {
        if (kSlowProofs.count({which.set, which.level}) == 0) {
            quick.push_back(which);
        }
    }
    return quick;
}

class ShippedLevelChanges : public testing::TestWithParam<LevelOfSet> {};

// The fewest box changes of each level and the positions of their proof, proven again.
TEST_P(ShippedLevelChanges, TheStatedFewestBoxChangesAreProven) {
    const LevelOfSet which = GetParam();
    const ShippedSet& set = shipped_sets()[which.set - 1];
    const levels::Board& board = set.boards[which.level - 1];
    const int pushes = readme_table(set.heading)[which.level - 1].pushes;
    const IdeasRow row = ideas_table(set.heading)[which.level - 1];
    const levels::SolveResult result =
        levels::solve_fewest_changes(levels::census_of(board), pushes, {}, false);
    EXPECT_EQ(result.outcome, levels::SolveOutcome::kSolved);
    EXPECT_EQ(result.changes, row.fewest_changes);
    EXPECT_EQ(result.states, row.positions);
}

INSTANTIATE_TEST_SUITE_P(QuickProofs, ShippedLevelChanges,
                         testing::ValuesIn(quickly_proven_levels()),
                         [](const testing::TestParamInfo<LevelOfSet>& info) {
                             return "set_" + std::to_string(info.param.set) + "_level_" +
                                    two_digits(info.param.level);
                         });

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelProof, testing::ValuesIn(every_shipped_level()),
                         [](const testing::TestParamInfo<LevelOfSet>& info) {
                             return "set_" + std::to_string(info.param.set) + "_level_" +
                                    two_digits(info.param.level);
                         });

// Each set rises in difficulty to its last two levels, each above every level before it, in a
// small room with little dead floor, and with a kept solution that repeats little of its work
// and makes few pushes along tunnels.
TEST(ShippedSets, RiseInDifficultyToFinalesAboveEveryEarlierLevel) {
    for (const ShippedSet& set : shipped_sets()) {
        const std::vector<TableRow> table = readme_table(set.heading);
        const std::vector<IdeasRow> ideas = ideas_table(set.heading);
        ASSERT_EQ(ideas.size(), static_cast<std::size_t>(NUMAR_NIVELURI));
        const std::string name = "set " + std::to_string(set.number) + " level ";
        for (int level = 2; level <= NUMAR_NIVELURI; ++level) {
            EXPECT_GE(ideas[level - 1].difficulty, ideas[level - 2].difficulty) << name << level;
        }
        for (int level = kFirstFinale; level <= NUMAR_NIVELURI; ++level) {
            const TableRow& row = table[level - 1];
            const IdeasRow& idea = ideas[level - 1];
            for (int earlier = 1; earlier < level; ++earlier) {
                EXPECT_GT(idea.difficulty, ideas[earlier - 1].difficulty)
                    << name << level << " against level " << earlier;
            }
            EXPECT_LE(row.reachable, kFinaleMostReachable) << name << level;
            EXPECT_LE(idea.dead * 100, kFinaleMostDeadShare * row.reachable) << name << level;
            EXPECT_LE(idea.repeated * 100, kFinaleMostRepeatedShare * row.pushes) << name << level;
            EXPECT_LE(row.tunnel_pushes * 100, kFinaleMostTunnelShare * row.pushes)
                << name << level;
        }
    }
}

// The second set, for players who have won the first, ends on levels above every level of it.
TEST(SecondSet, EndsAboveEveryLevelOfTheFirst) {
    const std::vector<IdeasRow> first = ideas_table(shipped_sets()[0].heading);
    const std::vector<IdeasRow> second = ideas_table(shipped_sets()[1].heading);
    ASSERT_EQ(second.size(), static_cast<std::size_t>(NUMAR_NIVELURI));
    for (int level = kFirstFinale; level <= NUMAR_NIVELURI; ++level) {
        for (const IdeasRow& row : first) {
            EXPECT_GT(second[level - 1].difficulty, row.difficulty)
                << "second set's level " << level << " against the first set's " << row.level;
        }
    }
}

}  // namespace
}  // namespace levels_test

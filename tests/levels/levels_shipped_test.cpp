// Tests of the shipped levels: each passes check, each kept solution wins its level with the
// figures that levels/README.md states, the solver proves each optimum, and the optima rise to a
// long tenth level.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "analysis.h"
#include "check.h"
#include "generator.h"
#include "levels_support.h"
#include "replay.h"
#include "solver.h"
#include "source.h"

namespace levels_test {
namespace {

constexpr int kShipped = 10;
constexpr int kNinthPushes = 70;   // the ninth level takes at least this many pushes
constexpr int kTenthPushes = 100;  // and the tenth at least this many
// The levels made by the generator in rooms kept in levels/rooms whose search takes a few seconds
// at most; the tenth room takes about 20 s, so its level is checked by the solver alone.
constexpr int kFirstGenerated = 6;
constexpr int kLastGeneratedHere = 9;

std::string shipped(int level, const std::string& extension) {
    const std::string number = (level < 10 ? "0" : "") + std::to_string(level);
    return std::string(SHIPPED_LEVELS_DIR) + "/" + number + extension;
}

// One row of the table of levels in levels/README.md.
struct TableRow {
    int level;
    int boxes;
    int pushes;
    int moves;
    int box_lines;
    int box_changes;
    int reachable;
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

// The rows of the table whose header has the columns Level, Boxes, Optimal pushes, Moves, Box
// lines, Box changes and Reachable cells.
std::vector<TableRow> readme_table() {
    std::istringstream text(read_file(std::string(SHIPPED_LEVELS_DIR) + "/README.md"));
    std::string line;
    while (std::getline(text, line) && line.rfind("| Level |", 0) != 0) {
    }
    const std::vector<std::string> header = cells_of(line);
    const int level = column_of(header, "Level");
    const int boxes = column_of(header, "Boxes");
    const int pushes = column_of(header, "Optimal pushes");
    const int moves = column_of(header, "Moves");
    const int lines = column_of(header, "Box lines");
    const int changes = column_of(header, "Box changes");
    const int reachable = column_of(header, "Reachable cells");
    std::getline(text, line);
    std::vector<TableRow> rows;
    while (std::getline(text, line) && line.rfind("|", 0) == 0) {
        const std::vector<std::string> cells = cells_of(line);
        rows.push_back({std::stoi(cells[level]), std::stoi(cells[boxes]), std::stoi(cells[pushes]),
                        std::stoi(cells[moves]), std::stoi(cells[lines]), std::stoi(cells[changes]),
                        std::stoi(cells[reachable])});
    }
    return rows;
}

levels::Board shipped_board(int level) {
    return only_level_of_file(shipped(level, ".txt")).board;
}

std::string kept_moves(int level) {
    const std::string solution = read_file(shipped(level, ".solution"));
    return solution.substr(0, solution.find('\n'));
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

TEST(ShippedLevels, EachSourceHasNoFault) {
    for (int level = 1; level <= kShipped; ++level) {
        for (const levels::Fault& fault : levels::level_faults(shipped_board(level))) {
            ADD_FAILURE() << "level " << level << ", row " << fault.row << ", column " << fault.col
                          << ": " << fault.message;
        }
    }
}

TEST(ShippedLevels, ConvertedFilePassesCheck) {
    const std::string out = scratch_path("shipped.in");
    std::vector<std::string> args{"convert", out};
    for (int level = 1; level <= kShipped; ++level) {
        args.push_back(shipped(level, ".txt"));
    }
    ASSERT_EQ(run_tool(args).status, 0);
    const ToolRun run = run_tool({"check", out});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST(ShippedLevels, KeptSolutionsWinWithTheStatedCounts) {
    const std::vector<TableRow> table = readme_table();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kShipped));
    for (int level = 1; level <= kShipped; ++level) {
        const TableRow& row = table[level - 1];
        const std::string solution = read_file(shipped(level, ".solution"));
        ASSERT_FALSE(solution.empty()) << "level " << level;
        const std::string moves = kept_moves(level);
        EXPECT_EQ(solution, moves + "\n") << "level " << level << ": one line only";
        const levels::Board board = shipped_board(level);
        const levels::ReplayResult replayed = levels::replay(board, moves);
        EXPECT_EQ(row.level, level);
        EXPECT_EQ(static_cast<int>(levels::cells_with(board, COD_CUTIE).size()), row.boxes);
        EXPECT_EQ(replayed.error, "") << "level " << level;
        EXPECT_TRUE(replayed.won) << "level " << level;
        EXPECT_EQ(replayed.pushes, row.pushes) << "level " << level;
        EXPECT_EQ(replayed.moves, row.moves) << "level " << level;
        EXPECT_EQ(runs_of_pushes(board, moves), row.box_lines) << "level " << level;
        EXPECT_EQ(turns_to_another_box(board, moves), row.box_changes) << "level " << level;
        EXPECT_EQ(reachable_cells(board), row.reachable) << "level " << level;
    }
}

TEST(ShippedLevels, SolverFindsTheStatedOptimum) {
    const std::vector<TableRow> table = readme_table();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kShipped));
    for (int level = 1; level <= kShipped; ++level) {
        const levels::SolveResult result = levels::solve(shipped_board(level), {});
        EXPECT_EQ(result.outcome, levels::SolveOutcome::kSolved) << "level " << level;
        EXPECT_EQ(result.pushes, table[level - 1].pushes) << "level " << level;
    }
}

TEST(ShippedLevels, GeneratedLevelsComeFromTheirRooms) {
    const std::vector<TableRow> table = readme_table();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kShipped));
    for (int level = kFirstGenerated; level <= kLastGeneratedHere; ++level) {
        const std::string number = "0" + std::to_string(level);
        const levels::SourceLevel room =
            only_level_of_file(std::string(SHIPPED_LEVELS_DIR) + "/rooms/" + number + ".txt");
        const levels::Generated made = levels::generate(room.board, levels::GenerateRequest{});
        EXPECT_EQ(levels::draw_level(made.level), read_file(shipped(level, ".txt")))
            << "level " << level;
        EXPECT_EQ(made.pushes, table[level - 1].pushes) << "level " << level;
    }
}

TEST(ShippedLevels, PushesRiseToALongNinthAndTenth) {
    const std::vector<TableRow> table = readme_table();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kShipped));
    for (int level = 2; level <= kShipped; ++level) {
        EXPECT_GT(table[level - 1].pushes, table[level - 2].pushes) << "level " << level;
    }
    EXPECT_GE(table[8].pushes, kNinthPushes);
    EXPECT_GE(table[9].pushes, kTenthPushes);
}

}  // namespace
}  // namespace levels_test

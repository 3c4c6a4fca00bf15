// Tests of levels check: a table of broken level files and their exact messages, and the
// summary of a clean file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "convert.h"
#include "levels_support.h"
#include "source.h"

namespace levels_test {
namespace {

// The good level of every fixture, centred at rows 10 to 13 and columns 12 to 18: the man at
// row 11, column 13, the box at column 15, the target at column 17.
constexpr const char* kGoodLevel =
    "#######\n"
    "#@ $ .#\n"
    "#     #\n"
    "#######\n";

// The fixture as a grid of tokens, [level][row][column], ten good levels to start with.
using Tokens = std::vector<std::vector<std::vector<std::string>>>;

Tokens good_tokens(int levels) {
    std::istringstream text(levels::format_level(only_level(kGoodLevel).board));
    std::vector<std::vector<std::string>> rows(24, std::vector<std::string>(32));
    for (auto& row : rows) {
        for (auto& token : row) {
            text >> token;
        }
    }
    return Tokens(levels, rows);
}

std::string file_text(const Tokens& tokens) {
    std::string text;
    for (const auto& level : tokens) {
        for (const auto& row : level) {
            for (std::size_t col = 0; col < row.size(); ++col) {
                text += row[col] + (col + 1 < row.size() ? " " : "\n");
            }
        }
    }
    return text;
}

// A broken file made from good levels, and what check must report about it.
struct CheckCase {
    const char* name;
    std::function<void(Tokens&)> damage;
    const char* err;  // with FILE standing for the file's path
};

const CheckCase kCheckCases[] = {
    {"not_an_integer", [](Tokens& t) { t[1][0][3] = "x1"; },
     "FILE:25:7: level 2, row 0, column 3: \"x1\" is not an integer\n"},
    {"outside_16_bits", [](Tokens& t) { t[1][0][3] = "40000"; },
     "FILE:25:7: level 2, row 0, column 3: 40000 is outside the 16-bit range\n"},
    {"code_5", [](Tokens& t) { t[2][12][14] = "5"; },
     "FILE: level 3, row 12, column 14: code 5 is not a cell code (0 to 4)\n"},
    {"nine_levels", [](Tokens& t) { t.pop_back(); },
     "FILE: 9 complete levels, the game reads 10\n"},
    {"level_cut_short", [](Tokens& t) { t.back().resize(3); },
     "FILE: level 10: only 96 of 768 cells\nFILE: 9 complete levels, the game reads 10\n"},
    {"no_man", [](Tokens& t) { t[3][11][13] = "0"; }, "FILE: level 4: no man\n"},
    {"two_men", [](Tokens& t) { t[4][12][16] = "4"; },
     "FILE: level 5, row 12, column 16: another man: a level has exactly one\n"},
    {"open_walls", [](Tokens& t) { t[5][13][15] = "0"; },
     "FILE: level 6, row 13, column 15: the walls do not enclose the man: he can walk out "
     "here\n"},
    {"more_boxes_than_targets", [](Tokens& t) { t[6][11][16] = "2"; },
     "FILE: level 7: more boxes (2) than targets (1): it can never be won\n"},
    {"dead_box",
     [](Tokens& t) {
         t[7][11][15] = "0";
         t[7][12][17] = "2";
     },
     "FILE: level 8, row 12, column 17: this box can never be pushed onto a target\n"},
};

class CheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, ReportsTheFaultExactly) {
    const CheckCase& c = GetParam();
    Tokens tokens = good_tokens(10);
    c.damage(tokens);
    const std::string path = scratch_file(std::string(c.name) + ".in", file_text(tokens));

    const ToolRun run = run_tool({"check", path});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, replace_all(c.err, "FILE", path));
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(BrokenFiles, CheckTest, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string summaries(const std::string& path, int levels) {
    std::string text;
    for (int level = 1; level <= levels; ++level) {
        text += path + ": level " + std::to_string(level) + ": boxes 1, targets 1, size 7x4\n";
    }
    return text;
}

TEST(CheckClean, OneSummaryPerLevel) {
    const std::string path = scratch_file("clean.in", file_text(good_tokens(10)));
    const ToolRun run = run_tool({"check", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, summaries(path, 10));
    EXPECT_EQ(run.err, "");
}

TEST(CheckClean, ExtraLevelsAreOnlyAWarning) {
    const std::string path = scratch_file("eleven.in", file_text(good_tokens(11)));
    const ToolRun run = run_tool({"check", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, summaries(path, 11));
    EXPECT_EQ(run.err, path + ": warning: 11 levels, the game reads only the first 10\n");
}

// A folder opens but cannot be read: it is refused as such, not checked as an empty file.
TEST(CheckUnreadable, AFolderIsRefusedNotReadAsEmpty) {
    const std::string folder = scratch_path("levels.in");
    std::filesystem::create_directory(folder);
    const ToolRun run = run_tool({"check", folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, folder + ": cannot read: Is a directory\n");
}

// The enclosure fault names the gap the man walks out through, the nearest to him of two.
TEST(CheckCollection, PlacesOpenWallsAtTheGap) {
    const std::string path = scratch_file("gap.txt",
                                          "##########\n"
                                          "#   @    #\n"
                                          "#         \n"
                                          "#        #\n"
                                          "######## #\n");
    const ToolRun run = run_tool({"check", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              path + ":3:10: level 1: the walls do not enclose the man: he can walk out here\n");
}

// A file with more faults than a hundred lists the first hundred and counts the others, in a
// collection and in the game's format alike: 150 unknown characters; a level of 768 tokens that
// are no integers and the file's one complete level.
TEST(CheckMany, ListsAHundredFaultsAndCountsTheOthers) {
    const std::string drawing = scratch_file("many.txt", "#" + std::string(150, 'x') + "\n");
    const std::string codes =
        scratch_file("many.in", replace_all(std::string(768, 'w'), "w", "w "));
    for (const std::string& path : {drawing, codes}) {
        SCOPED_TRACE(path);
        const ToolRun run = run_tool({"check", path});
        EXPECT_EQ(run.status, 1);
        std::vector<std::string> lines;
        std::istringstream err(run.err);
        for (std::string line; std::getline(err, line);) {
            lines.push_back(line);
        }
        ASSERT_EQ(lines.size(), 101u);
        EXPECT_EQ(lines.back(),
                  path + ": and " + (path == drawing ? "50" : "669") + " more errors");
    }
}

// A collection is checked level by level, '*' and '+' read, its faults at their place in the file.
TEST(CheckCollection, ReadsBoxesAndMenOnTargetsAndPlacesFaultsInTheFile) {
    const std::string clean = scratch_file("clean.txt", "Title: One\n######\n#+$.*#\n######\n");
    const ToolRun read = run_tool({"check", clean});
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, clean + ":2:1: level 1 \"One\": boxes 2, targets 3, size 6x3\n");
    EXPECT_EQ(read.err, "");

    const std::string faulty = scratch_file(
        "faulty.txt", "######\n#+$.*#\n######\n\n #####\n #@ .#\n #  $#\n #####\nTitle: Corner\n");
    const ToolRun faults = run_tool({"check", faulty});
    EXPECT_EQ(faults.status, 1);
    EXPECT_EQ(faults.err, faulty +
                              ":7:5: level 2 \"Corner\": this box can never be pushed onto a "
                              "target\n");
    EXPECT_EQ(faults.out, "");
}

}  // namespace
}  // namespace levels_test

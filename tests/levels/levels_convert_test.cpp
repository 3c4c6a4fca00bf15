// Tests of levels convert: the errors it reports for bad sources and the centred output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels_support.h"

namespace levels_test {
namespace {

constexpr const char* kGoodSource =
    "#####\n"
    "#@$.#\n"
    "#####\n";

// A source given as the first of the ten, the other nine good, and what convert must say.
struct ConvertCase {
    const char* name;
    const char* source;
    int sources;
    int status;
    const char* err;  // with FILE standing for the first source's path
};

// The errors of the reader itself are the collection tests'; here those that convert adds.
const ConvertCase kConvertCases[] = {
    {"good", kGoodSource, 10, 0, ""},
    {"box_on_target", "####\n#@*#\n####\n", 10, 1,
     "FILE:2:3: level 1: '*' (a box on a target) cannot be stored: the game's file has one code "
     "per cell\n"},
    {"man_on_target_titled", "Title: Home\n  #####\n  #+$ #\n  #####\n", 10, 1,
     "FILE:3:4: level 1 \"Home\": '+' (the man on a target) cannot be stored: the game's file "
     "has one code per cell\n"},
    {"unknown", "#####\n#@$.#\n##x##\n", 10, 1, "FILE:3:3: level 1: unknown character 'x'\n"},
    {"empty", "\n\n", 10, 1,
     "convert: the game reads exactly 10 levels, the sources hold 9\nFILE:1:1: no level drawn\n"},
    {"nine_levels", kGoodSource, 9, 1,
     "convert: the game reads exactly 10 levels, the sources hold 9\n"},
    {"two_levels_in_the_first", "#####\n#@$.#\n#####\n\n#####\n#.$@#\n#####\n", 10, 1,
     "convert: the game reads exactly 10 levels, the sources hold 11\n"},
    {"two_levels_and_eight", "#####\n#@$.#\n#####\n; the second\n#####\n#.$@#\n#####\n", 9, 0, ""},
};

class ConvertTest : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTest, ReportsExactErrorsAndWritesNothingOnError) {
    const ConvertCase& c = GetParam();
    const std::string first = scratch_file(std::string(c.name) + ".txt", c.source);
    const std::string good = scratch_file("good.txt", kGoodSource);
    const std::string out = scratch_path(std::string(c.name) + ".in");
    std::vector<std::string> args{"convert", out, first};
    args.resize(c.sources + 2, good);

    const ToolRun run = run_tool(args);

    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, replace_all(c.err, "FILE", first));
    EXPECT_EQ(std::ifstream(out).good(), c.status == 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, ConvertTest, testing::ValuesIn(kConvertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An output that convert must not write over, and the line it refuses it with; OUT stands for
// the output's path as given.
struct OverwriteCase {
    const char* name;
    const char* content;   // of the output before, when it is not the first source
    bool is_source;        // the output is the first source itself
    const char* as_named;  // how the output is named: OUT, or a path through its folder
    const char* err;
};

constexpr const char* kTheirs = "#####\n#.$@#\n#####\n";

const OverwriteCase kOverwriteCases[] = {
    {"the_source_itself", nullptr, true, "OUT",
     "convert: OUT is one of the sources; nothing written\n"},
    {"the_source_by_another_path", nullptr, true, "DIR/./NAME",
     "convert: OUT is one of the sources; nothing written\n"},
    {"another_collection", kTheirs, false, "OUT",
     "convert: OUT exists and is not a game level file; nothing written\n"},
    {"a_text_without_walls", "my notes: 1 2 3\n", false, "OUT",
     "convert: OUT exists and is not a game level file; nothing written\n"},
    {"a_game_file_cut_short", "0 1 2 3 4\n", false, "OUT",
     "convert: OUT exists and is not a game level file; nothing written\n"},
};

class ConvertOverwriteTest : public testing::TestWithParam<OverwriteCase> {};

TEST_P(ConvertOverwriteTest, RefusesInOneLineAndLeavesTheFileByteForByte) {
    const OverwriteCase& c = GetParam();
    const std::string source = scratch_file(std::string(c.name) + ".txt", kGoodSource);
    const std::string existing =
        c.is_source ? source : scratch_file(std::string(c.name) + ".in", c.content);
    const std::filesystem::path path(existing);
    std::string out = replace_all(c.as_named, "DIR", path.parent_path().string());
    out = replace_all(out, "NAME", path.filename().string());
    out = replace_all(out, "OUT", existing);
    const std::string before = read_file(existing);
    std::vector<std::string> args{"convert", out, source};
    args.resize(12, source);

    const ToolRun run = run_tool(args);

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, replace_all(c.err, "OUT", out));
    EXPECT_TRUE(read_file(existing) == before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ConvertOverwriteTest, testing::ValuesIn(kOverwriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An earlier game level file is replaced by the new one, whole.
TEST(ConvertOverwrite, ReplacesAnEarlierGameLevelFile) {
    const std::string source = scratch_file("replace.txt", kGoodSource);
    const std::string other = scratch_file("replace_other.txt", kTheirs);
    const std::string out = scratch_path("replace.in");
    std::vector<std::string> args{"convert", out, other};
    args.resize(12, other);
    ASSERT_EQ(run_tool(args).status, 0);
    const std::string earlier = read_file(out);
    std::vector<std::string> again{"convert", out, source};
    again.resize(12, source);
    const std::string fresh = scratch_path("fresh.in");
    std::vector<std::string> expected{"convert", fresh, source};
    expected.resize(12, source);
    ASSERT_EQ(run_tool(expected).status, 0);

    const ToolRun run = run_tool(again);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(read_file(out) == read_file(fresh));
    EXPECT_FALSE(read_file(out) == earlier);
}

TEST(ConvertUsage, AMissingSource) {
    const std::string missing = scratch_path("missing.txt");
    const ToolRun no_file = run_tool({"convert", scratch_path("out.in"), missing});
    EXPECT_EQ(no_file.status, 1);
    EXPECT_EQ(no_file.err, "convert: the game reads exactly 10 levels, the sources hold 0\n" +
                               missing + ": cannot open: No such file or directory\n");
}

// The 7x4 drawing, after a blank line and an indent that do not count, with a short line: 25
// spare columns put 12 at the left, 20 spare rows put 10 at the top.
TEST(ConvertCentring, EveryCellOfTheBoard) {
    const char* source =
        "\n"
        "  #######\n"
        "  #@ $ .#\n"
        "  #  ####\n"
        "  ####\n";
    const char* drawn[] = {
        "1111111",
        "1402031",
        "1001111",
        "1111000",
    };
    const int top = 10;
    const int left = 12;
    const std::string path = scratch_file("centre.txt", source);
    const std::string out = scratch_path("centre.in");
    std::vector<std::string> args{"convert", out};
    args.resize(12, path);
    ASSERT_EQ(run_tool(args).status, 0);

    std::istringstream text(read_file(out));
    for (int level = 0; level < 10; ++level) {
        for (int row = 0; row < 24; ++row) {
            std::string line;
            ASSERT_TRUE(std::getline(text, line));
            std::string expected;
            for (int col = 0; col < 32; ++col) {
                const bool inside = row >= top && row < top + 4 && col >= left && col < left + 7;
                expected += inside ? drawn[row - top][col - left] : '0';
                expected += col < 31 ? " " : "";
            }
            EXPECT_EQ(line, expected) << "level " << level << ", row " << row;
        }
    }
    std::string rest;
    EXPECT_FALSE(std::getline(text, rest));
}

}  // namespace
}  // namespace levels_test

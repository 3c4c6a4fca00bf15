// Tests of use and reset: the player's level file made from a collection, the levels skipped on
// the way, nothing written on failure, and the file removed again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels_support.h"

namespace {

// The calls that put a file in place, counted while `counting`: the one numbered `failing` (from
// 0) fails as when the disk gives out there, and each write writes at most `write_bound` bytes,
// as a write may.
bool counting = false;
int calls = 0;
int failing = -1;
std::size_t write_bound = static_cast<std::size_t>(-1);

bool fails_now() {
    if (!counting) {
        return false;
    }
    if (calls++ != failing) {
        return false;
    }
    errno = EIO;
    return true;
}

}  // namespace

extern "C" {
int __real_mkstemp(char* pattern);
int __real_fchmod(int fd, mode_t mode);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_mkstemp(char* pattern) {
    return fails_now() ? -1 : __real_mkstemp(pattern);
}
int __wrap_fchmod(int fd, mode_t mode) {
    return fails_now() ? -1 : __real_fchmod(fd, mode);
}
ssize_t __wrap_write(int fd, const void* data, size_t size) {
    return fails_now() ? -1 : __real_write(fd, data, counting ? std::min(size, write_bound) : size);
}
int __wrap_fsync(int fd) {
    return fails_now() ? -1 : __real_fsync(fd);
}
// The descriptor is released even when closing fails, as the system does.
int __wrap_close(int fd) {
    const bool fails = fails_now();
    const int closed = __real_close(fd);
    return fails ? -1 : closed;
}
int __wrap_rename(const char* from, const char* to) {
    return fails_now() ? -1 : __real_rename(from, to);
}
}

namespace levels_test {
namespace {

namespace fs = std::filesystem;

// A solvable level of its own for each number: a corridor whose length tells them apart.
std::string good_level(int number) {
    const std::string walls(static_cast<std::size_t>(6 + number), '#');
    return walls + "\n#@$" + std::string(static_cast<std::size_t>(number), ' ') + ".#\n" + walls;
}

// The collection of the drawings, each followed by its title "Lk".
std::string collection_of(const std::vector<std::string>& drawings) {
    std::string text = "; made for the test\n";
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        text += drawings[i] + "\nTitle: L" + std::to_string(i + 1) + "\n\n";
    }
    return text;
}

std::vector<std::string> good_levels(int count) {
    std::vector<std::string> drawings;
    for (int number = 1; number <= count; ++number) {
        drawings.push_back(good_level(number));
    }
    return drawings;
}

// Each test gets a data folder of its own in XDG_DATA_HOME.
class UseTest : public testing::Test {
  protected:
    void SetUp() override {
        data_ = scratch_path("data");
        fs::remove_all(data_);
        home_ = scratch_path("home");
        fs::remove_all(home_);
        fs::create_directory(home_);
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_DATA_HOME", data_.c_str(), 1);
        player_file_ = data_ + "/pellimar/fisiere/nivel.in";
    }
    void TearDown() override {
        counting = false;
        failing = -1;
        write_bound = static_cast<std::size_t>(-1);
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(data_);
        fs::remove_all(home_);
    }

    // What use says after failing when the player's earlier file stays.
    std::string stays_in_use() const {
        return "use: " + player_file_ + " stays in use: the game plays its levels as before\n";
    }

    // The player's folder holds only the level file, or nothing: no temporary file is left.
    void expect_only_the_level_file(bool present) {
        std::vector<std::string> names;
        if (fs::exists(fs::path(player_file_).parent_path())) {
            for (const auto& entry : fs::directory_iterator(fs::path(player_file_).parent_path())) {
                names.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(names,
                  present ? std::vector<std::string>{"nivel.in"} : std::vector<std::string>{});
    }

    std::string data_;
    std::string home_;
    std::string player_file_;
};

// The game's file that convert makes from the levels, drawn from the collection's own text.
std::string converted(const std::vector<std::string>& drawings) {
    const std::string source = scratch_file("expected.txt", collection_of(drawings));
    const std::string out = scratch_path("expected.in");
    EXPECT_EQ(run_tool({"convert", out, source}).status, 0);
    return read_file(out);
}

TEST_F(UseTest, TakesTheTenPlayableLevelsInOrderAndNamesTheOthers) {
    std::vector<std::string> drawings = good_levels(12);
    drawings[2] = "#######\n#@$ *.#\n#######";
    drawings[7] = std::string(33, '#') + "\n#@$.#";
    const std::string path = scratch_file("twelve.txt", collection_of(drawings));

    const ToolRun run = run_tool({"use", path});

    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> kept = drawings;
    kept.erase(kept.begin() + 7);
    kept.erase(kept.begin() + 2);
    EXPECT_EQ(read_file(player_file_), converted(kept));
    EXPECT_EQ(run.err, path +
                           ":13:5: level 3 \"L3\": '*' (a box on a target) cannot be stored: the "
                           "game's file has one code per cell; skipped\n" +
                           path +
                           ":37:33: level 8 \"L8\": 33 columns wide, the board has 32; skipped\n");
    std::string mapping;
    const int taken[] = {1, 2, 4, 5, 6, 7, 9, 10, 11, 12};
    for (int game = 1; game <= 10; ++game) {
        const std::string number = std::to_string(taken[game - 1]);
        mapping += path + ": level " + number + " \"L" + number + "\" -> game level " +
                   std::to_string(game) + "\n";
    }
    EXPECT_EQ(run.out, mapping + "wrote " + player_file_ + "\n");
    expect_only_the_level_file(true);
}

TEST_F(UseTest, FromALaterLevelOn) {
    const std::vector<std::string> drawings = good_levels(13);
    const ToolRun run =
        run_tool({"use", scratch_file("c.txt", collection_of(drawings)), "--from", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(player_file_),
              converted(std::vector<std::string>(drawings.begin() + 3, drawings.end())));
}

// One bad level among ten good ones, as level 1: the reason it is skipped, word for word.
struct SkipCase {
    const char* name;
    const char* level;
    const char* reason;  // after "FILE:"
};

const SkipCase kSkipCases[] = {
    {"man_on_target", "#####\n#+$.#\n#####",
     "3:2: level 1 \"L1\": '+' (the man on a target) cannot be stored: the game's file has one "
     "code per cell"},
    {"no_man", "#####\n# $.#\n#####", "2:1: level 1 \"L1\": no man"},
    {"more_boxes_than_targets", "######\n#@$$.#\n#    #\n######",
     "2:1: level 1 \"L1\": more boxes (2) than targets (1): it can never be won"},
    {"open_walls", "#####\n#@$.\n#####",
     "3:5: level 1 \"L1\": the walls do not enclose the man: he can walk out here"},
    {"unknown_character", "#####\n#@$.#\n##x##", "4:3: level 1 \"L1\": unknown character 'x'"},
    {"unsolvable", "#######\n#     #\n# $$  #\n# $$ @#\n#.... #\n#######",
     "2:1: level 1 \"L1\": it has no solution"},
};

class UseSkipTest : public UseTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(UseSkipTest, SkipsTheLevelWithItsReason) {
    std::vector<std::string> drawings = good_levels(11);
    drawings.front() = GetParam().level;
    const std::string path = scratch_file("c.txt", collection_of(drawings));

    const ToolRun run = run_tool({"use", path});

    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, path + ":" + GetParam().reason + "; skipped\n");
    EXPECT_EQ(read_file(player_file_),
              converted(std::vector<std::string>(drawings.begin() + 1, drawings.end())));
}

INSTANTIATE_TEST_SUITE_P(Levels, UseSkipTest, testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An earlier file of the player's stays as it was when use fails, whatever the failure.
TEST_F(UseTest, AFailureLeavesTheEarlierFileAsItWas) {
    ASSERT_EQ(run_tool({"use", scratch_file("first.txt", collection_of(good_levels(10)))}).status,
              0);
    const std::string earlier = read_file(player_file_);

    std::vector<std::string> nine = good_levels(12);
    nine[2] = nine[7] = nine[9] = "#####\n# $.#\n#####";
    const std::string path = scratch_file("nine.txt", collection_of(nine));
    const ToolRun too_few = run_tool({"use", path});
    EXPECT_EQ(too_few.status, 1);
    EXPECT_EQ(too_few.out, "");
    EXPECT_EQ(too_few.err.substr(too_few.err.find("use:")),
              "use: " + path +
                  " has 9 levels the game can play from level 1 on, it needs 10: "
                  "nothing written\n" +
                  stays_in_use());
    EXPECT_EQ(read_file(player_file_), earlier);

    expect_only_the_level_file(true);
}

// A failure at any call that writes, syncs or renames the new file, counted on a run that
// succeeds, leaves the earlier file byte for byte, no temporary file, and says so.
TEST_F(UseTest, AFailureAtAnyStepOfWritingLeavesTheEarlierFile) {
    ASSERT_EQ(run_tool({"use", scratch_file("first.txt", collection_of(good_levels(10)))}).status,
              0);
    const std::string earlier = read_file(player_file_);
    const std::string other = scratch_file("other.txt", collection_of(good_levels(11)));
    const std::vector<std::string> later{"use", other, "--from", "2"};
    counting = true;
    ASSERT_EQ(run_tool(later).status, 0);
    const int steps = calls;
    ASSERT_GE(steps, 6);  // make, mode, at least one write, sync, close and rename
    ASSERT_TRUE(read_file(player_file_) != earlier);

    for (failing = 0; failing < steps; ++failing) {
        std::ofstream(player_file_, std::ios::trunc) << earlier;
        calls = 0;
        const ToolRun run = run_tool(later);
        EXPECT_EQ(run.status, 1) << "step " << failing;
        EXPECT_EQ(run.err, player_file_ + ": cannot write: Input/output error\n" + stays_in_use())
            << "step " << failing;
        EXPECT_TRUE(read_file(player_file_) == earlier) << "step " << failing;
        expect_only_the_level_file(true);
    }
}

// Writes that take a few bytes at a time still write the whole file.
TEST_F(UseTest, ShortWritesStillWriteTheWholeFile) {
    const std::string path = scratch_file("c.txt", collection_of(good_levels(10)));
    ASSERT_EQ(run_tool({"use", path}).status, 0);
    const std::string whole = read_file(player_file_);
    counting = true;
    write_bound = 7;
    ASSERT_EQ(run_tool({"use", path}).status, 0);
    EXPECT_EQ(read_file(player_file_), whole);
    EXPECT_GT(calls, static_cast<int>(whole.size() / write_bound));
    expect_only_the_level_file(true);
}

TEST_F(UseTest, NothingWrittenWithoutAnEarlierFile) {
    const ToolRun run = run_tool({"use", scratch_file("c.txt", collection_of(good_levels(9)))});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find("stays in use"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(player_file_));
    expect_only_the_level_file(false);

    const ToolRun late =
        run_tool({"use", scratch_file("c.txt", collection_of(good_levels(10))), "--from", "2"});
    EXPECT_EQ(late.status, 1);
    EXPECT_FALSE(fs::exists(player_file_));
}

TEST_F(UseTest, ResetRemovesThePlayersFileAndTheFoldersMadeForIt) {
    ASSERT_EQ(run_tool({"use", scratch_file("c.txt", collection_of(good_levels(10)))}).status, 0);
    const ToolRun removed = run_tool({"reset"});
    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.out, "removed " + player_file_ + ": the game plays its own levels again\n");
    EXPECT_FALSE(fs::exists(data_ + "/pellimar")) << "the folders use made, empty, go too";
    EXPECT_TRUE(fs::exists(data_));

    const ToolRun again = run_tool({"reset"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out,
              "no level file of yours at " + player_file_ + ": the game plays its own levels\n");
}

// A folder that holds anything else stays; whatever stands in the file's place but a file is
// the player's, and stays too.
TEST_F(UseTest, ResetRemovesOnlyAFileAndOnlyEmptyFolders) {
    ASSERT_EQ(run_tool({"use", scratch_file("c.txt", collection_of(good_levels(10)))}).status, 0);
    const std::string other = data_ + "/pellimar/notes.txt";
    std::ofstream(other) << "mine";
    ASSERT_EQ(run_tool({"reset"}).status, 0);
    EXPECT_FALSE(fs::exists(player_file_));
    EXPECT_FALSE(fs::exists(fs::path(player_file_).parent_path()));
    EXPECT_EQ(read_file(other), "mine");

    fs::create_directories(player_file_);
    const ToolRun folder = run_tool({"reset"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.out, "");
    EXPECT_EQ(folder.err, player_file_ + ": not a level file; left as it is\n");
    EXPECT_TRUE(fs::is_directory(player_file_));
}

// Without XDG_DATA_HOME, with it empty or relative, the file lies below HOME; without either,
// nowhere.
TEST_F(UseTest, ThePlayersFileFollowsTheEnvironment) {
    const std::string path = scratch_file("c.txt", collection_of(good_levels(10)));
    for (const char* data : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        if (data == nullptr) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", data, 1);
        }
        const ToolRun run = run_tool({"use", path});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::exists(home_ + "/.local/share/pellimar/fisiere/nivel.in"));
        fs::remove_all(home_ + "/.local");
    }
    EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_DATA_HOME is not used";
    unsetenv("HOME");
    const ToolRun nowhere = run_tool({"use", path});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.err, "use: neither XDG_DATA_HOME nor HOME is set\n");
}

}  // namespace
}  // namespace levels_test

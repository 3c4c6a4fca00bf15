// Scratch files, in-process runs, box changes and box lines for the level tool's tests.
#include "levels_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis.h"
#include "cli.h"

namespace levels_test {

// Passes the arguments to levels::run_levels with two string streams in place of the real outputs,
// so a test reads what the tool printed without starting a process.
ToolRun run_tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = levels::run_levels(args, out, err);
    return {status, out.str(), err.str()};
}

namespace {

// This run's scratch folder, in the system's temporary folder, made at its first use and removed
// with all it holds when the run ends.
const std::filesystem::path& scratch_folder() {
    // A function-local static, so it is made on the first call and destroyed at program exit. Its
    // destructor removes the folder and ignores errors. The process id in the name keeps test
    // processes that run at the same time apart.
    struct Folder {
        std::filesystem::path path = std::filesystem::path(testing::TempDir()) /
                                     ("pellimar-levels-tests-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace

std::string scratch_path(const std::string& name) {
    const std::filesystem::path path = scratch_folder() / name;
    std::error_code ignored;
    // Whatever an earlier test left under this name is removed, file or folder, so callers always
    // start fresh. Errors are ignored, so a path that does not exist yet is fine.
    std::filesystem::remove_all(path, ignored);
    return path.string();
}

std::string scratch_file(const std::string& name, const std::string& text) {
    const std::string path = scratch_path(name);
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the path is returned.
    std::ofstream(path) << text;
    return path;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<levels::SourceLevel> all_levels(const levels::Collection& collection) {
    std::vector<levels::SourceLevel> levels;
    // The callback copies each level and returns true so the walk goes on through every level of
    // the collection.
    levels::for_each_level(collection, [&](levels::SourceLevel& level) {
        levels.push_back(level);
        return true;
    });
    return levels;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // matched again. For example, replace_all("aa", "a", "ba") replaces at 0 to give "baa" and
    // resumes at 2, then replaces at 2 to give "baba" and resumes at 4, where it finds nothing.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

namespace {

levels::SourceLevel only_level_in(const levels::Collection& collection) {
    // These expectations do not stop the test. When the count is zero, a default level is returned
    // instead of asking for level 1, since levels are numbered from 1.
    EXPECT_EQ(levels::fault_lines(collection.faults, collection.name), std::vector<std::string>{});
    EXPECT_EQ(collection.count, 1);
    if (collection.count == 0) {
        return {};
    }
    const levels::SourceLevel level = levels::level_at(collection, 1);
    EXPECT_EQ(levels::fault_lines(level.faults, level.file), std::vector<std::string>{});
    return level;
}

}  // namespace

levels::SourceLevel only_level(const std::string& text) {
    return only_level_in(levels::read_collection("text", text));
}

levels::SourceLevel only_level_of_file(const std::string& path) {
    return only_level_in(levels::read_collection_file(path));
}

namespace {

// Follows a solution in the move notation from the level's first man cell and calls on_push with
// the cell each push starts from and the way it goes.
template <typename OnPush>
void follow_pushes(const levels::Board& level, const std::string& moves, OnPush on_push) {
    int man = levels::cells_with(level, COD_OM).front();
    for (char move : moves) {
        // Each move letter is compared with every direction's walk and push letters. A push
        // reports the man's cell before the step, and then he steps one cell. A letter that
        // matches no direction leaves him where he is.
        for (const levels::Direction& direction : levels::kDirections) {
            if (move == direction.push) {
                on_push(man, direction);
            }
            if (move == direction.walk || move == direction.push) {
                man = levels::neighbour(man, direction);
            }
        }
    }
}

}  // namespace

int turns_to_another_box(const levels::Board& level, const std::string& moves) {
    int last = levels::kOffBoard;
    int turns = 0;
    follow_pushes(level, moves, [&](int man, const levels::Direction& direction) {
        // The box stands just ahead of the man, and after the push it stands one cell further on,
        // which is kept in `last`. For two pushes to the right from column c: the first box is at
        // c+1 and last is c+2. On the second push the box is at c+2, which equals last, so no turn
        // is counted.
        const int box = levels::neighbour(man, direction);
        turns += last != levels::kOffBoard && last != box ? 1 : 0;
        last = levels::neighbour(box, direction);
    });
    return turns;
}

int runs_of_pushes(const levels::Board& level, const std::string& moves) {
    int pushed_from = levels::kOffBoard;
    char last_push = ' ';
    int runs = 0;
    follow_pushes(level, moves, [&](int man, const levels::Direction& direction) {
        // `pushed_from` is the cell the man stepped into, which held the box. A push continues a
        // run only if it uses the same letter from that cell.
        runs += direction.push == last_push && man == pushed_from ? 0 : 1;
        last_push = direction.push;
        pushed_from = levels::neighbour(man, direction);
    });
    return runs;
}

int pushes_between_walls(const levels::Board& level, const std::string& moves) {
    int between = 0;
    follow_pushes(level, moves, [&](int man, const levels::Direction& direction) {
        // The box lands two cells ahead of the man. Swapping the offsets gives the two cells
        // across the push, for example above and below for a push along a row. Only the offsets of
        // these directions are set.
        const int box = levels::neighbour(levels::neighbour(man, direction), direction);
        const levels::Direction side{direction.dcol, direction.drow, ' ', ' '};
        const levels::Direction other{-direction.dcol, -direction.drow, ' ', ' '};
        between += levels::code_at(level, levels::neighbour(box, side)) == COD_ZID &&
                           levels::code_at(level, levels::neighbour(box, other)) == COD_ZID
                       ? 1
                       : 0;
    });
    return between;
}

}  // namespace levels_test

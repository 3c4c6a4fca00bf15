// Helpers of the level tool's tests: scratch files, in-process runs of the tool and the box
// changes and box lines of a solution.
#pragma once

#include <string>
#include <vector>

#include "source.h"

namespace levels_test {

// The exit status and both outputs of one run of the level tool.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the level tool in-process on its arguments.
ToolRun run_tool(const std::vector<std::string>& args);

// A fresh path in the test's scratch directory; the file does not exist.
std::string scratch_path(const std::string& name);

// Writes text to a fresh scratch file and returns its path.
std::string scratch_file(const std::string& name, const std::string& text);

// The whole content of a file, or an empty string when it cannot be read.
std::string read_file(const std::string& path);

// Every level of a collection, read one after the other.
std::vector<levels::SourceLevel> all_levels(const levels::Collection& collection);

// The text with every occurrence of one string replaced by another.
std::string replace_all(std::string text, const std::string& from, const std::string& to);

// The one level of a collection read from text or from a file; the test fails when the
// collection holds another number of levels or its level has errors.
levels::SourceLevel only_level(const std::string& text);
levels::SourceLevel only_level_of_file(const std::string& path);

// How often a solution in the move notation turns to another box than the one it pushed last,
// followed from the level's first man cell: a push moves a box other than the last one pushed
// when that box does not stand where the last push left it.
int turns_to_another_box(const levels::Board& level, const std::string& moves);

// How many runs of pushes of one box in one direction a solution makes, followed the same way:
// a push starts a new run unless the man pushed the same way last time and stands where that
// push left him, behind the same box.
int runs_of_pushes(const levels::Board& level, const std::string& moves);

// How many pushes of a solution leave their box between two walls across the way it went.
int pushes_between_walls(const levels::Board& level, const std::string& moves);

}  // namespace levels_test

// Scratch files and in-process runs for the level tool's tests.
#include "levels_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli.h"

namespace levels_test {

// Runs the tool in this process rather than as a child: levels::run_levels writes into two string
// streams, and the status it returns comes back with both captured texts.
ToolRun run_tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = levels::run_levels(args, out, err);
    return {status, out.str(), err.str()};
}

std::string scratch_path(const std::string& name) {
    // The process id keeps test processes that run at once off each other's files, e.g. name
    // "a.txt" in process 42 gives TempDir() + "levels_42_a.txt"; removing first means a case never
    // sees a file left by an earlier run.
    const std::string path = testing::TempDir() + "levels_" + std::to_string(getpid()) + "_" + name;
    std::remove(path.c_str());
    return path;
}

std::string scratch_file(const std::string& name, const std::string& text) {
    const std::string path = scratch_path(name);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned.
    std::ofstream(path) << text;
    return path;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    // The next search starts after the inserted text, so text that `to` brings in is never
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

}  // namespace levels_test

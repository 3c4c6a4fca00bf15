// The level tool's --help and its manual page name the same subcommands and the same options.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "levels_support.h"

namespace levels_test {
namespace {

constexpr char kProgram[] = "pellimar-levels ";

// The manual page as text: its escaped hyphens as plain ones.
std::string manual_text() {
    return replace_all(read_file(MANUAL_PAGE), "\\-", "-");
}

// The first group of every match of the pattern, each line a subject of its own.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
    const std::regex regex(pattern, std::regex::ECMAScript | std::regex::multiline);
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), regex);
         it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

std::set<std::string> options(const std::string& text) {
    const std::vector<std::string> found = matches(text, "(--[a-z][a-z-]*)");
    return {found.begin(), found.end()};
}

// The subcommands the manual describes: each .TP item of its COMMANDS section.
std::vector<std::string> described(const std::string& manual) {
    const std::size_t start = manual.find(".SH COMMANDS\n");
    const std::string section = manual.substr(start, manual.find("\n.SH ", start + 1) - start);
    return matches(section, "^\\.TP\n\\.B (\\S+)$");
}

TEST(Manual, NamesTheSubcommandsAndOptionsOfTheHelp) {
    const ToolRun help = run_tool({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string manual = manual_text();

    const std::vector<std::string> synopsis =
        matches(help.out, "^(?:usage:)? *" + std::string(kProgram) + "(\\S+)");
    ASSERT_GE(synopsis.size(), 2u) << help.out;
    EXPECT_EQ(synopsis.back(), "--help");
    EXPECT_EQ(matches(manual, "^\\.B " + std::string(kProgram) + "(\\S+)"), synopsis);
    std::vector<std::string> commands(synopsis.begin(), synopsis.end() - 1);
    EXPECT_EQ(described(manual), commands);
    EXPECT_EQ(options(manual), options(help.out));
}

}  // namespace
}  // namespace levels_test

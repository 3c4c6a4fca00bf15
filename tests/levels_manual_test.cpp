// The level tool's --help and its manual page name the same subcommands and the same options.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "levels_support.h"

namespace levels_test {
namespace {

constexpr char kProgram[] = "pellimar-levels ";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The manual page as text: its escaped hyphens as plain ones.
std::string manual_text() {
    return replace_all(read_file(MANUAL_PAGE), "\\-", "-");
}

// The word after the program's name on each line that starts with it, after the given lead.
std::vector<std::string> subcommands(const std::string& text, const std::regex& lead) {
    std::vector<std::string> names;
    for (const std::string& line : lines_of(text)) {
        std::smatch match;
        if (std::regex_search(line, match, lead) && match.position(0) == 0) {
            std::istringstream words(line.substr(match.length(0)));
            std::string name;
            words >> name;
            names.push_back(name);
        }
    }
    return names;
}

std::set<std::string> options(const std::string& text) {
    std::set<std::string> found;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// The subcommands the manual describes: each .TP item of its COMMANDS section.
std::vector<std::string> described(const std::string& manual) {
    std::vector<std::string> names;
    bool in_commands = false;
    bool item = false;
    for (const std::string& line : lines_of(manual)) {
        if (line.rfind(".SH", 0) == 0) {
            in_commands = line == ".SH COMMANDS";
        } else if (in_commands && item && line.rfind(".B ", 0) == 0) {
            names.push_back(line.substr(3));
        }
        item = line == ".TP";
    }
    return names;
}

TEST(Manual, NamesTheSubcommandsAndOptionsOfTheHelp) {
    const ToolRun help = run_tool({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string manual = manual_text();

    const std::vector<std::string> synopsis =
        subcommands(help.out, std::regex("^(usage:)? *" + std::string(kProgram)));
    ASSERT_GE(synopsis.size(), 2u) << help.out;
    EXPECT_EQ(synopsis.back(), "--help");
    EXPECT_EQ(subcommands(manual, std::regex("^\\.B " + std::string(kProgram))), synopsis);
    std::vector<std::string> commands(synopsis.begin(), synopsis.end() - 1);
    EXPECT_EQ(described(manual), commands);
    EXPECT_EQ(options(manual), options(help.out));
}

}  // namespace
}  // namespace levels_test

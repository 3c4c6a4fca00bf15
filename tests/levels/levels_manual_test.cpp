// The level tool's manual page names the subcommands and options of its --help and says all that
// the help says of each subcommand and of the exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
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

// The words of a text, however its lines break.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The text of the man macros as it reads, without the lines of macros: its escapes as the
// characters they stand for.
std::string plain_text(const std::string& roff) {
    std::istringstream lines(roff);
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '.') {
            text += replace_all(replace_all(line, "\\&", ""), "\\e", "\\") + "\n";
        }
    }
    return text;
}

// The text of an item of a section of the manual: from its ".TP" and ".B NAME" to the next item
// or section.
std::string item_text(const std::string& manual, const std::string& section,
                      const std::string& name) {
    const std::size_t start = manual.find(".SH " + section + "\n");
    const std::size_t end = manual.find("\n.SH ", start + 1);
    const std::size_t item = manual.find(".TP\n.B " + name + "\n", start);
    if (start == std::string::npos || item == std::string::npos || item > end) {
        return "";
    }
    const std::size_t next = std::min(manual.find("\n.TP\n", item + 1), end);
    return plain_text(manual.substr(item, next - item));
}

// The text a subcommand's help gives beside its name, from the line of its name to the blank line.
std::string help_text(const std::string& help, const std::string& name) {
    const std::regex regex("^" + name + " +", std::regex::ECMAScript | std::regex::multiline);
    std::smatch match;
    if (!std::regex_search(help, match, regex)) {
        return "";
    }
    const std::size_t start = static_cast<std::size_t>(match.position(0) + match.length(0));
    return help.substr(start, help.find("\n\n", start) - start);
}

TEST(Manual, SaysAllThatTheHelpSaysOfEachSubcommand) {
    const ToolRun help = run_tool({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string manual = manual_text();
    for (const std::string& name : described(manual)) {
        const ToolRun own = run_tool({"help", name});
        ASSERT_EQ(own.status, 0) << name;
        const std::vector<std::string> words = words_of(help_text(own.out, name));
        ASSERT_FALSE(words.empty()) << name;
        EXPECT_EQ(words_of(item_text(manual, "COMMANDS", name)), words) << name;
    }
}

TEST(Manual, GivesEveryExitStatusOfTheHelp) {
    const ToolRun help = run_tool({"--help"});
    std::string statuses;
    for (const std::string& word : words_of(help.out.substr(help.out.find("exit status: ") + 13))) {
        statuses += (statuses.empty() ? "" : " ") + word;
    }
    const std::regex entry("(\\d+) (.+?)(?:, (?=\\d+ )|\\.$)");
    int count = 0;
    for (auto it = std::sregex_iterator(statuses.begin(), statuses.end(), entry);
         it != std::sregex_iterator(); ++it, ++count) {
        EXPECT_EQ(words_of(item_text(manual_text(), "EXIT STATUS", (*it)[1])),
                  words_of(std::string((*it)[2]) + "."))
            << (*it)[1];
    }
    EXPECT_EQ(count, 5) << statuses;
}

}  // namespace
}  // namespace levels_test

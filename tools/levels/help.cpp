// Makes the level tool's help from the rows of its subcommands, and its usage errors.
#include "help.h"

#include "faults.h"
#include "options.h"

namespace levels {
namespace {

// The widest line of the usage; a longer form goes on below, indented.
constexpr std::size_t kUsageWidth = 79;

// The widest line of the exit statuses.
constexpr std::size_t kStatusWidth = 78;

// The width of the column of the subcommands' names in the help.
constexpr std::size_t kNameColumn = 9;

// The column at which a form starts after "usage: pellimar-levels ".
std::size_t form_column() {
    return std::string("usage: ").size() + std::string(kProgram).size() + 1;
}

// "usage: pellimar-levels FORM", one line for each form, the later ones aligned below it.
std::string usage_lines(const std::vector<std::string>& forms) {
    std::string text;
    for (const std::string& form : forms) {
        text += (text.empty() ? "usage: " : "       ") + std::string(kProgram) + " " + form + "\n";
    }
    return text;
}

// The words of the text filled into lines of at most the width.
std::string filled(const std::string& text, std::size_t width) {
    std::string lines;
    std::size_t column = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        if (column > 0 && column + 1 + word.size() > width) {
            lines += '\n';
            column = 0;
        }
        lines += (column > 0 ? " " : "") + word;
        column += (column > 0 ? 1 : 0) + word.size();
        start = end + 1;
    }
    return lines + "\n";
}

// "exit status: 0 success, 1 ..., 64 a malformed command line." filled to its width.
std::string exit_statuses() {
    std::string text = "exit status:";
    for (const ExitStatus& status : kExitStatuses) {
        text += " " + std::to_string(status.status) + " " + status.meaning + ",";
    }
    text.back() = '.';
    return filled(text, kStatusWidth);
}

// The subcommand's part of the help: its name, and its text beside it line by line.
std::string help_entry(const Subcommand& command) {
    const std::string text = command.help();
    std::string entry = command.name;
    entry.resize(kNameColumn, ' ');
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start) + 1;
        entry +=
            (start == 0 ? "" : std::string(kNameColumn, ' ')) + text.substr(start, end - start);
        start = end;
    }
    return entry;
}

}  // namespace

const std::vector<ExitStatus> kExitStatuses = {
    {0, "success"},
    {1, "a fault in the input or fewer than ten levels to use"},
    {kExitNoSolution, "no solution (generate: no start fits)"},
    {kExitGaveUp, "the search gave up at its state, time or memory limit"},
    {kExitUsage, "a malformed command line"},
};

std::string synopsis(const Subcommand& command) {
    std::vector<std::string> words;
    for (const char* name : command.options) {
        const char* value = option_named(name)->value;
        words.push_back(std::string("[") + name +
                        (value != nullptr ? std::string(" ") + value : "") + "]");
    }
    if (command.operands[0] != '\0') {
        words.emplace_back(command.operands);
    }
    std::string text = command.name;
    std::size_t column = form_column() + text.size();
    const std::size_t carry = column + 1;
    for (const std::string& word : words) {
        if (column + 1 + word.size() > kUsageWidth) {
            text += "\n" + std::string(carry, ' ') + word;
            column = carry + word.size();
        } else {
            text += " " + word;
            column += 1 + word.size();
        }
    }
    return text;
}

std::string tool_help(const std::vector<Subcommand>& commands) {
    std::vector<std::string> forms;
    for (const Subcommand& command : commands) {
        forms.push_back(synopsis(command));
    }
    forms.emplace_back("--help");
    std::string text = usage_lines(forms) +
                       "\n"
                       "A source is a collection: levels drawn in the text notation ('#' wall,\n"
                       "'@' man, '$' box, '.' target, '*' box on a target, '+' man on a target,\n"
                       "space, '-' or '_' floor), separated by lines that draw nothing: blank\n"
                       "lines, titles, 'Title: ...' and 'Author: ...' lines, comments starting\n"
                       "with ';'. Its levels count from 1. Errors read\n"
                       "FILE:LINE:COL: level N \"TITLE\": message.\n"
                       "Every subcommand takes -h or --help for its own usage (-h is --help\n"
                       "here too), and '--' ends its options.\n"
                       "\n";
    for (const Subcommand& command : commands) {
        text += help_entry(command);
    }
    return text + "\n" + exit_statuses();
}

std::string command_help(const Subcommand& command) {
    return usage_lines({synopsis(command)}) + "\n" + help_entry(command) + "\n" + exit_statuses();
}

int usage_error(const Subcommand* command, const std::string& fault, std::ostream& err) {
    const std::string name = command != nullptr ? std::string(" ") + command->name : "";
    err << kProgram << name << ": " << fault << "; see '" << kProgram << name << " --help'\n";
    return kExitUsage;
}

}  // namespace levels

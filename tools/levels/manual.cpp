// Makes the level tool's manual page from its template, the rows of its subcommands and their
// help, so that the page says what the help says.
#include "manual.h"

#include <sstream>

#include "faults.h"
#include "help.h"
#include "options.h"

namespace levels {
namespace {

// The operands of a form: an optional one in brackets, the others in italics; "X..." for one or
// more.
std::string operand_lines(const std::string& operands) {
    // Splits the operands on white space; for example "FILE [LEVEL] NAME..." gives ".I FILE", then
    // ".RI [ LEVEL ]", then ".I NAME" followed by a "\&..." line.
    std::istringstream words(operands);
    std::string lines;
    for (std::string word; words >> word;) {
        const bool many = word.size() > 3 && word.compare(word.size() - 3, 3, "...") == 0;
        if (many) {
            word.resize(word.size() - 3);
        }
        // The first and last characters are dropped, so a bracketed word such as "[LEVEL]" becomes
        // "LEVEL" between roman brackets.
        if (word.front() == '[') {
            lines += ".RI [ " + word.substr(1, word.size() - 2) + " ]\n";
        } else {
            lines += ".I " + word + "\n";
        }
        // The zero-width "\&" keeps a line that begins with "..." from being read as a request.
        lines += many ? "\\&...\n" : "";
    }
    return lines;
}

// Writes each subcommand's form as bold program and name, then its options and its operands, and
// ends it with ".br" so that the next form starts a new line; the help form comes last.
std::string synopsis_lines(const std::vector<Subcommand>& commands) {
    std::string lines;
    for (const Subcommand& command : commands) {
        lines += ".B " + std::string(kProgram) + " " + command.name + "\n";
        for (const char* name : command.options) {
            // The result is used without a check, so every option name that a row lists must be in
            // the option table.
            const char* value = option_named(name)->value;
            // roff_text turns the hyphens into "\-", so "--seed" prints as two real hyphens; the
            // value name, if any, follows in italics on its own ".IR" line.
            lines += ".RB [ " + roff_text(name) +
                     (value != nullptr ? std::string("\n.IR ") + value + " ]\n" : " ]\n");
        }
        lines += operand_lines(command.operands) + ".br\n";
    }
    return lines + ".B " + kProgram + " " + roff_text("--help") + "\n";
}

std::string command_lines(const std::vector<Subcommand>& commands) {
    std::string lines;
    for (const Subcommand& command : commands) {
        // Each subcommand becomes a tagged paragraph, with its name as the bold tag and its
        // escaped help as the body.
        lines += ".TP\n.B " + std::string(command.name) + "\n" + roff_text(command.help());
    }
    return lines;
}

std::string status_lines() {
    std::string lines;
    for (const ExitStatus& status : kExitStatuses) {
        // A period is added after each meaning, so the meanings are written without one.
        lines += ".TP\n.B " + std::to_string(status.status) + "\n" + status.meaning + ".\n";
    }
    return lines;
}

}  // namespace

// For example, "a-b\n.x" becomes "a\-b\n\&.x", and a backslash becomes "\e".
std::string roff_text(const std::string& text) {
    std::string roff;
    bool line_start = true;
    for (char c : text) {
        // The check runs before the character is escaped, so the "\&" lands in front of the '.' or
        // '\''.
        if (line_start && (c == '.' || c == '\'')) {
            roff += "\\&";
        }
        roff += c == '\\' ? "\\e" : c == '-' ? "\\-" : std::string(1, c);
        line_start = c == '\n';
    }
    return roff;
}

std::string manual_page(const std::string& page, const std::vector<Subcommand>& commands) {
    std::istringstream lines(page);
    std::string made;
    // getline drops each newline, and one is added back to every line, including a last line that
    // had none; a marker is replaced only when the whole line matches it exactly.
    for (std::string line; std::getline(lines, line);) {
        if (line == "@SYNOPSIS@") {
            made += synopsis_lines(commands);
        } else if (line == "@COMMANDS@") {
            made += command_lines(commands);
        } else if (line == "@EXIT STATUS@") {
            made += status_lines();
        } else {
            made += line + "\n";
        }
    }
    return made;
}

}  // namespace levels

// Splits the game's level file into tokens and reads them as cell codes, level by level.
#include "game_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace levels {
namespace {

constexpr long kShortMin = -32768;  // the range of the game's 16-bit cells
constexpr long kShortMax = 32767;

// A whitespace-separated word of the file at its 1-based line and column.
struct Token {
    std::string text;
    int line;
    int column;
};

std::vector<Token> split_tokens(std::istream& in) {
    std::vector<Token> tokens;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (std::isspace(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            const std::size_t start = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
            tokens.push_back({text.substr(start, i - start), line, static_cast<int>(start) + 1});
        }
    }
    return tokens;
}

bool is_integer(const std::string& text) {
    const std::size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (digits == text.size()) {
        return false;
    }
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// The integer's value, held at kShortMax + 1 once it has left the 16-bit range.
long bounded_value(const std::string& text) {
    long value = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) && value <= kShortMax) {
            value = value * 10 + (c - '0');
        }
    }
    return text[0] == '-' ? -value : value;
}

// What is wrong with a token; tokens the game cannot even read also carry their place in the
// file, since the cell they were meant for says little in a damaged file.
struct TokenFault {
    std::string message;
    bool unreadable;
};

TokenFault token_fault(const Token& token) {
    if (!is_integer(token.text)) {
        return {"\"" + token.text + "\" is not an integer", true};
    }
    const long value = bounded_value(token.text);
    if (value < kShortMin || value > kShortMax) {
        return {token.text + " is outside the 16-bit range", true};
    }
    if (value < 0 || value > kLastCode) {
        return {
            "code " + token.text + " is not a cell code (0 to " + std::to_string(kLastCode) + ")",
            false};
    }
    return {"", false};
}

std::string token_place(const std::string& name, const Token& token, const TokenFault& fault) {
    if (!fault.unreadable) {
        return name;
    }
    return name + ":" + std::to_string(token.line) + ":" + std::to_string(token.column);
}

}  // namespace

std::string level_prefix(const std::string& name, int level) {
    return name + ": level " + std::to_string(level);
}

std::string cell_prefix(const std::string& name, int level, int row, int col) {
    return level_prefix(name, level) + ", row " + std::to_string(row) + ", column " +
           std::to_string(col);
}

GameFile read_game(const std::string& name, std::istream& in) {
    GameFile file;
    const std::vector<Token> tokens = split_tokens(in);
    const std::size_t complete = tokens.size() / kCells * kCells;
    file.leftover_cells = static_cast<int>(tokens.size() - complete);
    for (std::size_t i = 0; i < complete; ++i) {
        const int level = static_cast<int>(i / kCells);
        const int cell = static_cast<int>(i % kCells);
        if (cell == 0) {
            file.levels.emplace_back();
            file.readable.push_back(true);
        }
        const Token& token = tokens[i];
        const TokenFault fault = token_fault(token);
        if (fault.message.empty()) {
            file.levels.back().code[row_of(cell)][col_of(cell)] = std::stoi(token.text);
            continue;
        }
        file.readable.back() = false;
        file.errors.push_back(
            cell_prefix(token_place(name, token, fault), level + 1, row_of(cell), col_of(cell)) +
            ": " + fault.message);
    }
    return file;
}

GameFile read_game_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        GameFile file;
        file.opened = false;
        file.errors.push_back(path + ": cannot open: " + std::strerror(errno));
        return file;
    }
    return read_game(path, in);
}

}  // namespace levels

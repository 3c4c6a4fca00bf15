// Splits the game's level file into tokens and reads them as cell codes, level by level.
#include "game_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace levels {
namespace {

constexpr long kShortMin = -32768;  // the range of the game's 16-bit cells
constexpr long kShortMax = 32767;

// A whitespace-separated word of the file at its 1-based line and column.
struct Token {
    std::string_view text;
    int line;
    int column;
};

// What std::isspace takes for white space, as the game's stream does, in the C locale.
constexpr char kSpaces[] = " \t\n\v\f\r";

// Hands every word of the text to take, in order; the words point into the text. The library's
// searches find the words, a line at a time.
template <typename Take>
void for_each_token(const std::string& text, Take take) {
    int line = 1;
    for (std::size_t start = 0; start < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::size_t word = text.find_first_not_of(kSpaces, start);
        while (word < end) {
            const std::size_t stop = std::min(text.find_first_of(kSpaces, word), text.size());
            take(Token{std::string_view(text).substr(word, stop - word), line,
                       static_cast<int>(word - start) + 1});
            word = text.find_first_not_of(kSpaces, stop);
        }
        start = end + 1;
    }
}

bool is_integer(std::string_view text) {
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
long bounded_value(std::string_view text) {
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
        return {"\"" + std::string(token.text) + "\" is not an integer", true};
    }
    const long value = bounded_value(token.text);
    if (value < kShortMin || value > kShortMax) {
        return {std::string(token.text) + " is outside the 16-bit range", true};
    }
    if (value < 0 || value > kLastCode) {
        return {"code " + std::string(token.text) + " is not a cell code (0 to " +
                    std::to_string(kLastCode) + ")",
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
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // Every code takes two characters but the last, so this many levels at the most.
    file.levels.reserve(text.size() / (2 * kCells) + 1);
    std::size_t count = 0;
    std::size_t errors_before = 0;  // the errors of the levels before the one being read
    for_each_token(text, [&](const Token& token) {
        const int level = static_cast<int>(count / kCells);
        const int cell = static_cast<int>(count % kCells);
        ++count;
        if (cell == 0) {
            file.levels.emplace_back();
            file.readable.push_back(true);
            errors_before = file.errors.size();
        }
        const TokenFault fault = token_fault(token);
        if (fault.message.empty()) {
            file.levels.back().code[row_of(cell)][col_of(cell)] =
                static_cast<int>(bounded_value(token.text));
            return;
        }
        file.readable.back() = false;
        file.errors.push_back(
            cell_prefix(token_place(name, token, fault), level + 1, row_of(cell), col_of(cell)) +
            ": " + fault.message);
    });
    // A last level cut short is no level: only its count of cells is kept.
    file.leftover_cells = static_cast<int>(count % kCells);
    if (file.leftover_cells > 0) {
        file.levels.pop_back();
        file.readable.pop_back();
        file.errors.resize(errors_before);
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

// Splits the game's level file into tokens and reads them as cell codes, level by level.
#include "game_file.h"

#include <array>
#include <cctype>
#include <string_view>

#include "source.h"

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

// For every byte, whether std::isspace takes it for white space, as the game's stream does, in
// the C locale: the reader looks up every character.
constexpr std::array<bool, 256> space_bytes() {
    std::array<bool, 256> spaces{};
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        spaces[c] = true;
    }
    return spaces;
}

constexpr std::array<bool, 256> kSpaceBytes = space_bytes();

bool is_space(char c) {
    return kSpaceBytes[static_cast<unsigned char>(c)];
}

// Hands every word of the text to take, in order; the words point into the text.
template <typename Take>
void for_each_token(const std::string& text, Take take) {
    int line = 1;
    std::size_t line_start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            ++line;
            line_start = ++i;
        } else if (is_space(text[i])) {
            ++i;
        } else {
            const std::size_t start = i;
            while (i < text.size() && !is_space(text[i])) {
                ++i;
            }
            take(Token{std::string_view(text.data() + start, i - start), line,
                       static_cast<int>(start - line_start) + 1});
        }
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

// What a token is: a cell code, or what is wrong with it.
enum class TokenKind { kCode, kNotInteger, kOutsideShort, kNotCode };

// What a token is, and the value of an integer.
struct Reading {
    TokenKind kind;
    long value;
};

Reading read_token(std::string_view text) {
    if (!is_integer(text)) {
        return {TokenKind::kNotInteger, 0};
    }
    const long value = bounded_value(text);
    if (value < kShortMin || value > kShortMax) {
        return {TokenKind::kOutsideShort, value};
    }
    return {value < 0 || value > kLastCode ? TokenKind::kNotCode : TokenKind::kCode, value};
}

// Tokens the game cannot even read carry their place in the file, since the cell they were
// meant for says little in a damaged file.
bool unreadable(TokenKind kind) {
    return kind == TokenKind::kNotInteger || kind == TokenKind::kOutsideShort;
}

std::string fault_text(const Token& token, TokenKind kind) {
    const std::string text(token.text);
    if (kind == TokenKind::kNotInteger) {
        return "\"" + text + "\" is not an integer";
    }
    if (kind == TokenKind::kOutsideShort) {
        return text + " is outside the 16-bit range";
    }
    return "code " + text + " is not a cell code (0 to " + std::to_string(kLastCode) + ")";
}

std::string token_place(const std::string& name, const Token& token, TokenKind kind) {
    if (!unreadable(kind)) {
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

GameFile read_game(const std::string& name, const std::string& text) {
    GameFile file;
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
        const Reading reading = read_token(token.text);
        const TokenKind kind = reading.kind;
        if (kind == TokenKind::kCode) {
            file.levels.back().code[row_of(cell)][col_of(cell)] = static_cast<short>(reading.value);
            return;
        }
        file.readable.back() = false;
        file.errors.push_back(
            cell_prefix(token_place(name, token, kind), level + 1, row_of(cell), col_of(cell)) +
            ": " + fault_text(token, kind));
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
    std::string text;
    std::string error;
    if (!read_whole_file(path, text, error)) {
        GameFile file;
        file.opened = false;
        file.errors.push_back(error);
        return file;
    }
    return read_game(path, text);
}

}  // namespace levels

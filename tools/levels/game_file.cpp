// Splits the game's level file into tokens and reads them as cell codes, level by level.
#include "game_file.h"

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

// Whether the byte is white space as the game's stream takes it (in the C locale).
bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Hands every word of the text to take, in order; the words point into the text. One look at
// each character: white space is passed over, counting the lines, and a word runs to the first
// white space after it.
template <typename Take>
void for_each_token(const std::string& text, Take take) {
    const char* chars = text.data();
    const std::size_t size = text.size();
    int line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < size;) {
        if (is_space(chars[i])) {
            if (chars[i] == '\n') {
                ++line;
                line_start = i + 1;
            }
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < size && !is_space(chars[i])) {
            ++i;
        }
        take(Token{std::string_view(chars + start, i - start), line,
                   static_cast<int>(start - line_start) + 1});
    }
}

// A decimal digit in every locale.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// What a token is: a cell code, or what is wrong with it.
enum class TokenKind { kCode, kNotInteger, kOutsideShort, kNotCode };

// What a token is, and the value of an integer.
struct Reading {
    TokenKind kind;
    long value;
};

// Reads the token as an integer, its digits after an optional sign, in one pass; the value is held
// at kShortMax + 1 and above once it has left the 16-bit range.
Reading read_token(std::string_view text) {
    const std::size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (first == text.size()) {
        return {TokenKind::kNotInteger, 0};
    }
    long value = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (!is_digit(text[i])) {
            return {TokenKind::kNotInteger, 0};
        }
        if (value <= kShortMax) {
            value = value * 10 + (text[i] - '0');
        }
    }
    value = text[0] == '-' ? -value : value;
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

// Adds what is wrong with the token.
void append_fault(std::string& message, const Token& token, TokenKind kind) {
    if (kind == TokenKind::kNotInteger) {
        message += '"';
        message += token.text;
        message += "\" is not an integer";
    } else if (kind == TokenKind::kOutsideShort) {
        message += token.text;
        message += " is outside the 16-bit range";
    } else {
        message += "code ";
        message += token.text;
        message += " is not a cell code (0 to ";
        message += std::to_string(kLastCode);
        message += ')';
    }
}

// "NAME[:LINE:COL]: level N, row R, column C: fault", built in one string: a damaged file gives
// a message for every token. A token the game cannot read at all is placed in the file too.
std::string token_message(const std::string& name, const Token& token, TokenKind kind, int level,
                          int cell) {
    const std::string place = unreadable(kind) ? name + ":" + std::to_string(token.line) + ":" +
                                                     std::to_string(token.column)
                                               : name;
    std::string message = cell_prefix(place, level, row_of(cell), col_of(cell)) + ": ";
    append_fault(message, token, kind);
    return message;
}

}  // namespace

GameFile read_game(const std::string& name, const std::string& text) {
    GameFile file;
    // Every code takes two characters but the last, so this many levels at the most.
    file.levels.reserve(text.size() / (2 * kCells) + 1);
    Board* board = nullptr;         // the level being read
    int cell = kCells;              // the cell the next code is for: a new level's first at kCells
    std::size_t errors_before = 0;  // the errors of the levels before the one being read
    long unlisted_before = 0;       // and those of them not kept
    for_each_token(text, [&](const Token& token) {
        if (cell == kCells) {
            board = &file.levels.emplace_back();
            file.readable.push_back(true);
            errors_before = file.errors.size();
            unlisted_before = file.unlisted;
            cell = 0;
        }
        const Reading reading = read_token(token.text);
        const TokenKind kind = reading.kind;
        if (kind == TokenKind::kCode) {
            board->code[row_of(cell)][col_of(cell)] = static_cast<short>(reading.value);
        } else {
            file.readable.back() = false;
            list_error(file.errors, file.unlisted, [&] {
                return token_message(name, token, kind, static_cast<int>(file.levels.size()), cell);
            });
        }
        ++cell;
    });
    // A last level cut short is no level: only its count of cells is kept.
    file.leftover_cells = cell < kCells ? cell : 0;
    if (file.leftover_cells > 0) {
        file.levels.pop_back();
        file.readable.pop_back();
        file.errors.resize(errors_before);
        file.unlisted = unlisted_before;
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

// Splits the game's level file into tokens and reads them as cell codes, level by level.
#include "game_file.h"

#include <cctype>
#include <string_view>
#include <utility>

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

// The fault of a bad token for a cell of a level. A token the game cannot read at all is placed
// in the file too.
Fault token_fault(const std::string& name, const Token& token, TokenKind kind, int level,
                  int cell) {
    Fault fault;
    fault.place.file = name;
    fault.place.form = Form::kGameFile;
    if (unreadable(kind)) {
        fault.place.line = token.line;
        fault.place.column = token.column;
    }
    fault.place.level = level;
    fault.place.row = row_of(cell);
    fault.place.col = col_of(cell);
    fault.kind = kind == TokenKind::kNotInteger     ? FaultKind::kNotInteger
                 : kind == TokenKind::kOutsideShort ? FaultKind::kOutsideShort
                                                    : FaultKind::kNotCellCode;
    fault.word = token.text;
    return fault;
}

}  // namespace

GameFile read_game(const std::string& name, const std::string& text) {
    GameFile file;
    // Every code takes two characters but the last, so this many levels at the most.
    file.levels.reserve(text.size() / (2 * kCells) + 1);
    Board* board = nullptr;         // the level being read
    int cell = kCells;              // the cell the next code is for: a new level's first at kCells
    std::size_t faults_before = 0;  // the faults of the levels before the one being read
    long unlisted_before = 0;       // and those of them not kept
    for_each_token(text, [&](const Token& token) {
        if (cell == kCells) {
            board = &file.levels.emplace_back();
            file.readable.push_back(true);
            faults_before = file.faults.listed.size();
            unlisted_before = file.faults.unlisted;
            cell = 0;
        }
        const Reading reading = read_token(token.text);
        const TokenKind kind = reading.kind;
        if (kind == TokenKind::kCode) {
            board->code[row_of(cell)][col_of(cell)] = static_cast<short>(reading.value);
        } else {
            file.readable.back() = false;
            add_fault(file.faults, [&] {
                return token_fault(name, token, kind, static_cast<int>(file.levels.size()), cell);
            });
        }
        ++cell;
    });
    // A last level cut short is no level: only its count of cells is kept.
    file.leftover_cells = cell < kCells ? cell : 0;
    if (file.leftover_cells > 0) {
        file.levels.pop_back();
        file.readable.pop_back();
        file.faults.listed.resize(faults_before);
        file.faults.unlisted = unlisted_before;
    }
    return file;
}

GameFile read_game_file(const std::string& path) {
    std::string text;
    Fault fault;
    if (!read_whole_file(path, text, fault)) {
        GameFile file;
        file.opened = false;
        file.faults.listed.push_back(std::move(fault));
        return file;
    }
    return read_game(path, text);
}

}  // namespace levels

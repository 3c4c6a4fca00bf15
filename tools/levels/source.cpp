// Reads collections of levels drawn in the notation, places each at the centre of the board, and
// writes cells back in the notation.
#include "source.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "symbols.h"

namespace levels {
namespace {

// The bytes a file is read by at a time.
constexpr std::size_t kReadChunk = std::size_t{1} << 14;

// The room a message needs beyond its name, title and text: the numbers and the punctuation.
constexpr std::size_t kMessageRoom = 48;

// Adds a number in decimal, written in place.
void append_number(std::string& text, int value) {
    char digits[16];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(std::begin(digits), written.ptr);
}

// Adds "NAME:LINE:COL: " to the text. Messages are built in one string, its room reserved first:
// a damaged file gives a message for every character.
void append_position(std::string& text, const std::string& name, int line, int column) {
    text += name;
    text += ':';
    append_number(text, line);
    text += ':';
    append_number(text, column);
    text += ": ";
}

std::string position(const std::string& name, int line, int column) {
    std::string text;
    text.reserve(name.size() + kMessageRoom);
    append_position(text, name, line, column);
    return text;
}

void append_level_name(const SourceLevel& level, std::string& text) {
    text += "level ";
    append_number(text, level.number);
    if (!level.title.empty()) {
        text += " \"";
        text += level.title;
        text += '"';
    }
}

// "level N \"TITLE\": ", what every message about the level says after its place.
std::string level_part(const SourceLevel& level) {
    std::string part;
    append_level_name(level, part);
    part += ": ";
    return part;
}

// "FILE:LINE:COL: " and the level's part, with room for a text of `room` characters after it.
std::string level_message_start(const SourceLevel& level, const std::string& part, int line,
                                int column, std::size_t room) {
    std::string message;
    message.reserve(level.file.size() + part.size() + room + kMessageRoom);
    append_position(message, level.file, line, column);
    message += part;
    return message;
}

// The room the error of a character needs.
constexpr std::size_t kCharErrorRoom = 32;

// Adds the error of a character the notation lacks: the character itself when it prints, its
// byte in hexadecimal otherwise.
void append_char_error(std::string& text, char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7f) {
        text += "unknown character '";
        text += c;
        text += '\'';
    } else {
        constexpr char kHexDigits[] = "0123456789abcdef";
        text += "unknown character (byte 0x";
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xf];
        text += ')';
    }
}

// The cells other than floor of `count` rows from `rows` on, the first of them the file's line
// first_line; every character the notation lacks is handed to unknown(line, column, character)
// as it is met.
template <typename Unknown>
std::vector<DrawnCell> scan_rows(const std::string_view* rows, std::size_t count, int first_line,
                                 Unknown unknown) {
    std::vector<DrawnCell> cells;
    std::size_t characters = 0;
    for (std::size_t r = 0; r < count; ++r) {
        characters += rows[r].size();
    }
    cells.reserve(characters);
    for (std::size_t r = 0; r < count; ++r) {
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const Symbol* symbol = symbol_of(rows[r][i]);
            const int row = static_cast<int>(r);
            const int col = static_cast<int>(i);
            if (symbol == nullptr) {
                unknown(first_line + row, col + 1, rows[r][i]);
            } else if (!is_floor(symbol->contents)) {
                cells.push_back({row, col, symbol->contents});
            }
        }
    }
    return cells;
}

// What a line of a collection is: part of a drawing, a title, an author, a comment, other text
// or nothing at all.
enum class LineKind { kBlank, kDrawing, kTitle, kAuthor, kComment, kText };

// The text without the white space at either end; it points into the text.
std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), space);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
    return first < last ? text.substr(static_cast<std::size_t>(first - text.begin()),
                                      static_cast<std::size_t>(last - first))
                        : std::string_view();
}

// True when the text starts with the key, in any case.
bool has_key(std::string_view text, std::string_view key) {
    return text.size() >= key.size() &&
           std::equal(key.begin(), key.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

constexpr char kTitleKey[] = "title:";
constexpr char kAuthorKey[] = "author:";

constexpr char kTab = '\t';

// A line is drawn when its first character other than floor or a tab draws something, so that a
// row indented by a tab stays a row (its tab an error there); a line of floor alone separates
// levels like an empty one.
LineKind kind_of(std::string_view line) {
    const auto first = std::find_if(line.begin(), line.end(), [](char c) {
        const Symbol* symbol = symbol_of(c);
        return c != kTab && (symbol == nullptr || !is_floor(symbol->contents));
    });
    if (first == line.end()) {
        return LineKind::kBlank;
    }
    if (symbol_of(*first) != nullptr) {
        return LineKind::kDrawing;
    }
    const std::string_view text = trimmed(line);
    if (text.empty()) {
        return LineKind::kBlank;
    }
    if (text[0] == ';') {
        return LineKind::kComment;
    }
    if (has_key(text, kTitleKey)) {
        return LineKind::kTitle;
    }
    return has_key(text, kAuthorKey) ? LineKind::kAuthor : LineKind::kText;
}

// The lines of one level's drawing, row_count of them from the file's line first_line on, and
// its title.
struct Block {
    int first_line;
    std::size_t row_count;
    std::string title;
    bool titled = false;  // by a Title: line
};

// The text's lines, pointing into it, a carriage return at the end of a line being part of its
// line end; a line feed at the very end starts no line of its own.
std::vector<std::string_view> lines_of(const std::string& text) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// True when the file's titles stand before their drawings: its first Title: line comes before
// its first drawing.
bool titles_before(const std::vector<std::string_view>& lines) {
    for (std::string_view line : lines) {
        const LineKind kind = kind_of(line);
        if (kind == LineKind::kTitle || kind == LineKind::kDrawing) {
            return kind == LineKind::kTitle;
        }
    }
    return false;
}

// Adds an error for every tab of a line that no drawing holds: a tab is read nowhere.
void add_tab_errors(const std::string& name, std::string_view line, int number,
                    std::vector<std::string>& errors) {
    for (std::size_t at = line.find(kTab); at != std::string_view::npos;
         at = line.find(kTab, at + 1)) {
        std::string message = position(name, number, static_cast<int>(at) + 1);
        append_char_error(message, kTab);
        errors.push_back(std::move(message));
    }
}

// Groups the drawn lines into levels, with an error for each tab outside them. Where the file's
// titles stand before their drawings, a level's title is the value of the last Title: line
// since the drawing before it, or else the last line of other text there. Otherwise it is the
// value of the first Title: line after its drawing, or else the last line of other text, or
// Title: line that names no level, since the drawing before it.
std::vector<Block> blocks_of(const std::string& name, const std::vector<std::string_view>& lines,
                             std::vector<std::string>& errors) {
    const bool before = titles_before(lines);
    std::vector<Block> blocks;
    std::string pending;
    bool pending_titled = false;  // pending is the value of a Title: line
    bool drawing = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineKind kind = kind_of(lines[i]);
        const std::string_view text = trimmed(lines[i]);
        if (kind != LineKind::kDrawing) {
            add_tab_errors(name, lines[i], static_cast<int>(i) + 1, errors);
        }
        if (kind == LineKind::kTitle) {
            const std::string_view title = trimmed(text.substr(std::strlen(kTitleKey)));
            if (before || blocks.empty() || blocks.back().titled) {
                pending = title;
                pending_titled = true;
            } else {
                blocks.back().title = title;
                blocks.back().titled = true;
            }
        } else if (kind == LineKind::kText && !(before && pending_titled)) {
            pending = text;
        } else if (kind == LineKind::kDrawing) {
            if (!drawing) {
                blocks.push_back({static_cast<int>(i) + 1, 0, std::move(pending), false});
                pending.clear();
                pending_titled = false;
            }
            ++blocks.back().row_count;
        }
        drawing = kind == LineKind::kDrawing;
    }
    return blocks;
}

// The bounding box of the drawn cells, in rows and columns of the drawing.
struct Extent {
    int first_row;
    int first_col;
    int last_row;
    int last_col;
};

Extent extent_of(const std::vector<DrawnCell>& cells) {
    Extent extent{cells.front().row, cells.front().col, cells.front().row, cells.front().col};
    for (const DrawnCell& cell : cells) {
        extent.first_col = std::min(extent.first_col, cell.col);
        extent.last_col = std::max(extent.last_col, cell.col);
        extent.last_row = std::max(extent.last_row, cell.row);
    }
    return extent;
}

// An error of the level for the first cell, in reading order, that lies beyond the board's
// width or height from the drawing's first column or row.
void check_extent(const std::vector<DrawnCell>& cells, const Extent& extent, int first_line,
                  SourceLevel& level) {
    const auto wide = std::find_if(cells.begin(), cells.end(), [&](const DrawnCell& cell) {
        return cell.col - extent.first_col >= kCols;
    });
    if (wide != cells.end()) {
        level.errors.push_back(
            level_message(level, first_line + wide->row, wide->col + 1,
                          std::to_string(extent.last_col - extent.first_col + 1) +
                              " columns wide, the board has " + std::to_string(kCols)));
    }
    const auto tall = std::find_if(cells.begin(), cells.end(), [&](const DrawnCell& cell) {
        return cell.row - extent.first_row >= kRows;
    });
    if (tall != cells.end()) {
        level.errors.push_back(
            level_message(level, first_line + tall->row, tall->col + 1,
                          std::to_string(extent.last_row - extent.first_row + 1) +
                              " rows tall, the board has " + std::to_string(kRows)));
    }
}

void place(Board& board, int row, int col, const Contents& contents) {
    board.code[row][col] = stored_code(contents);
    board.target_below[row][col] = contents.target && (contents.box || contents.man);
}

// Places the drawing so that its bounding box is centred; an odd spare cell goes to the right
// or to the bottom.
void centre_on_board(const std::vector<DrawnCell>& cells, const Extent& extent,
                     SourceLevel& level) {
    level.top = (kRows - (extent.last_row - extent.first_row + 1)) / 2;
    level.left = (kCols - (extent.last_col - extent.first_col + 1)) / 2;
    for (const DrawnCell& cell : cells) {
        place(level.board, level.top + cell.row - extent.first_row,
              level.left + cell.col - extent.first_col, cell.contents);
    }
}

// Reads the block into a level made for it in place: a level holds a whole board.
void read_level(const std::string& name, int number, const Block& block,
                const std::vector<std::string_view>& lines, SourceLevel& level) {
    level.file = name;
    level.number = number;
    level.title = block.title;
    std::string part;  // the level's part of its messages, made at its first unknown character
    const std::vector<DrawnCell> cells = scan_rows(
        &lines[static_cast<std::size_t>(block.first_line - 1)], block.row_count, block.first_line,
        [&](int line, int column, char c) {
            if (part.empty()) {
                part = level_part(level);
            }
            std::string message = level_message_start(level, part, line, column, kCharErrorRoom);
            append_char_error(message, c);
            level.errors.push_back(std::move(message));
        });
    const Extent extent = extent_of(cells);
    level.first_line = block.first_line + extent.first_row;
    level.first_column = extent.first_col + 1;
    level.last_line = block.first_line + extent.last_row;
    level.last_column = extent.last_col + 1;
    check_extent(cells, extent, block.first_line, level);
    if (level.errors.empty()) {
        centre_on_board(cells, extent, level);
    }
}

}  // namespace

Drawing read_drawing(const std::string& name, const std::vector<std::string>& rows,
                     int first_line) {
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    Drawing drawing;
    drawing.cells =
        scan_rows(views.data(), views.size(), first_line, [&](int line, int column, char c) {
            std::string message = position(name, line, column);
            append_char_error(message, c);
            drawing.errors.push_back(std::move(message));
        });
    return drawing;
}

Collection read_collection(const std::string& name, const std::string& text) {
    Collection collection;
    const std::vector<std::string_view> lines = lines_of(text);
    const std::vector<Block> blocks = blocks_of(name, lines, collection.errors);
    collection.levels.reserve(blocks.size());
    for (const Block& block : blocks) {
        const int number = static_cast<int>(collection.levels.size()) + 1;
        read_level(name, number, block, lines, collection.levels.emplace_back());
    }
    if (blocks.empty()) {
        collection.errors.push_back(position(name, 1, 1) + "no level drawn");
    }
    return collection;
}

Collection read_collection_file(const std::string& path) {
    std::string text;
    std::string error;
    if (!read_whole_file(path, text, error)) {
        Collection collection;
        collection.errors.push_back(error);
        return collection;
    }
    return read_collection(path, text);
}

bool read_whole_file(const std::string& path, std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    // Without the stream's own buffer: every read goes straight into the chunk, and from it into
    // the text.
    std::setvbuf(file, nullptr, _IONBF, 0);
    text.clear();
    char chunk[kReadChunk];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, got);
    }
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    std::fclose(file);
    if (failed) {
        error = path + ": cannot read: " + std::strerror(reason);
        return false;
    }
    return true;
}

bool is_drawing(const std::string& text) {
    return text.find('#') != std::string::npos;
}

bool holds_drawing(const std::string& path) {
    std::string text;
    std::string error;
    return read_whole_file(path, text, error) && is_drawing(text);
}

std::string counted(long count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string level_name(const SourceLevel& level) {
    std::string name;
    append_level_name(level, name);
    return name;
}

std::string level_message(const SourceLevel& level, int line, int column, const std::string& text) {
    std::string message = level_message_start(level, level_part(level), line, column, text.size());
    message += text;
    return message;
}

std::string cell_message(const SourceLevel& level, int row, int col, const std::string& text) {
    const int line = level.first_line + row - level.top;
    const int column = level.first_column + col - level.left;
    const bool drawn = row >= level.top && col >= level.left && line <= level.last_line &&
                       column <= level.last_column;
    if (drawn) {
        return level_message(level, line, column, text);
    }
    return level_message(
        level, level.first_line, level.first_column,
        text + " (board row " + std::to_string(row) + ", column " + std::to_string(col) + ")");
}

}  // namespace levels

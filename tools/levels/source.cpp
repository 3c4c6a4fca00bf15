// Reads collections of levels drawn in the notation, places each at the centre of the board, and
// names the places of their faults.
#include "source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string_view>
#include <utility>

#include "symbols.h"

namespace levels {
namespace {

// The bytes a file is read by at a time.
constexpr std::size_t kReadChunk = std::size_t{1} << 14;

// The fault of a character the notation lacks, at a place that has its line and column.
Fault character_fault(Place place, char c) {
    Fault fault = make_fault(std::move(place), FaultKind::kUnknownCharacter);
    fault.word = c;
    return fault;
}

// A place in the file by line and column alone.
Place file_place(const std::string& name, int line, int column) {
    Place place;
    place.file = name;
    place.line = line;
    place.column = column;
    return place;
}

// A place of the level in the file by line and column.
Place level_line(const SourceLevel& level, int line, int column) {
    Place place = file_place(level.file, line, column);
    place.level = level.number;
    place.title = level.title;
    return place;
}

// Hands every character of a drawn row to the callbacks: each one other than floor to
// cell(col, contents), each one the notation lacks to unknown(column from 1, character).
template <typename Cell, typename Unknown>
void scan_row(std::string_view row, Cell cell, Unknown unknown) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Symbol* symbol = symbol_of(row[i]);
        if (symbol == nullptr) {
            unknown(static_cast<int>(i) + 1, row[i]);
        } else if (!is_floor(symbol->contents)) {
            cell(static_cast<int>(i), symbol->contents);
        }
    }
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

// A line is drawn when its first character other than floor or white space draws something, so
// that a row indented by a tab stays a row (its tab an error there); a line of floor alone
// separates levels like an empty one.
LineKind kind_of(std::string_view line) {
    const auto first = std::find_if(line.begin(), line.end(), [](char c) {
        const Symbol* symbol = symbol_of(c);
        return std::isspace(static_cast<unsigned char>(c)) == 0 &&
               (symbol == nullptr || !is_floor(symbol->contents));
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

// The value of a Title: line.
std::string_view title_of(std::string_view line) {
    return trimmed(trimmed(line).substr(std::strlen(kTitleKey)));
}

// The line of the text that starts at offset, without its line end, a carriage return at the end
// of a line being part of it; offset moves to the next line. A line feed at the very end starts
// no line of its own.
std::string_view next_line(const std::string& text, std::size_t& offset) {
    const std::size_t end = std::min(text.find('\n', offset), text.size());
    std::string_view line(text.data() + offset, end - offset);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    offset = end + 1;
    return line;
}

// True when the file's titles stand before their drawings: its first Title: line comes before
// its first drawing.
bool titles_before(const std::string& text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const LineKind kind = kind_of(next_line(text, offset));
        if (kind == LineKind::kTitle || kind == LineKind::kDrawing) {
            return kind == LineKind::kTitle;
        }
    }
    return false;
}

// One level's drawing in the text: the offset of its first row, the file's line of that row and
// the count of rows, and its title.
struct Block {
    std::size_t offset = 0;
    int first_line = 1;
    int row_count = 0;
    std::string title;
    bool titled = false;  // by a Title: line
};

// Where the reading of a collection's blocks has got to: the next line and its number, and the
// title waiting for the next level (titled when a Title: line gave it).
struct Cursor {
    std::size_t offset = 0;
    int line = 1;
    std::string pending;
    bool pending_titled = false;
};

// Hands the column of every tab of a line that no drawing holds to on_tab: a tab is read nowhere.
template <typename OnTab>
void find_tabs(std::string_view line, OnTab on_tab) {
    for (std::size_t at = line.find(kTab); at != std::string_view::npos;
         at = line.find(kTab, at + 1)) {
        on_tab(static_cast<int>(at) + 1);
    }
}

// Reads the lines from the cursor on that draw nothing, up to the next drawing or the end, into
// the titles: a Title: line names the block given when it is still untitled, and waits for the
// next block otherwise (or with no block given, as where titles stand before their drawings);
// other text waits for the next block too, unless a Title: line does there. The cursor stops at
// the drawing; tabs go to on_tab(line, column).
template <typename OnTab>
void read_between(const std::string& text, bool before, Cursor& cursor, Block* block,
                  OnTab on_tab) {
    while (cursor.offset < text.size()) {
        std::size_t offset = cursor.offset;
        const std::string_view line = next_line(text, offset);
        const LineKind kind = kind_of(line);
        if (kind == LineKind::kDrawing) {
            return;
        }
        find_tabs(line, [&](int column) { on_tab(cursor.line, column); });
        if (kind == LineKind::kTitle && block != nullptr && !block->titled) {
            block->title = title_of(line);
            block->titled = true;
        } else if (kind == LineKind::kTitle) {
            cursor.pending = title_of(line);
            cursor.pending_titled = true;
        } else if (kind == LineKind::kText && !(before && cursor.pending_titled)) {
            cursor.pending = trimmed(line);
        }
        cursor.offset = offset;
        ++cursor.line;
    }
}

// Finds the next level's block from the cursor on with its title, and moves the cursor past the
// lines that belong to it; false when no drawing is left. Where the titles stand before their
// drawings, a level's title is the value of the last Title: line since the drawing before it, or
// else the last line of other text there. Otherwise it is the value of the first Title: line
// after its drawing, or else the last line of other text, or Title: line that names no level,
// since the drawing before it. Tabs outside drawings go to on_tab(line, column).
template <typename OnTab>
bool next_block(const std::string& text, bool before, Cursor& cursor, Block& block, OnTab on_tab) {
    read_between(text, before, cursor, nullptr, on_tab);
    if (cursor.offset >= text.size()) {
        return false;
    }
    block = Block{cursor.offset, cursor.line, 0, std::move(cursor.pending), false};
    cursor.pending.clear();
    cursor.pending_titled = false;
    while (cursor.offset < text.size()) {
        std::size_t offset = cursor.offset;
        if (kind_of(next_line(text, offset)) != LineKind::kDrawing) {
            break;
        }
        cursor.offset = offset;
        ++cursor.line;
        ++block.row_count;
    }
    if (!before) {
        read_between(text, before, cursor, &block, on_tab);
    }
    return true;
}

// Hands the rows of the block to take(row from 0, its text).
template <typename Take>
void for_each_row(const std::string& text, const Block& block, Take take) {
    std::size_t offset = block.offset;
    for (int row = 0; row < block.row_count; ++row) {
        take(row, next_line(text, offset));
    }
}

// The bounding box of the drawn cells, in rows and columns of the drawing.
struct Extent {
    int first_row = 0;
    int first_col = BOARD_COLS;
    int last_row = 0;
    int last_col = -1;
};

// A fault of the level for the first cell, in reading order, that lies beyond the board's width
// or height from the drawing's first column or row.
void check_extent(const std::string& text, const Block& block, const Extent& extent,
                  SourceLevel& level) {
    const int width = extent.last_col - extent.first_col + 1;
    const int height = extent.last_row - extent.first_row + 1;
    if (width <= BOARD_COLS && height <= BOARD_ROWS) {
        return;
    }
    Fault wide = make_fault(Place{}, FaultKind::kTooWide, width);
    Fault tall = make_fault(Place{}, FaultKind::kTooTall, height);
    bool wide_found = false;
    bool tall_found = false;
    for_each_row(text, block, [&](int row, std::string_view line) {
        const auto cell = [&](int col, const Contents&) {
            if (!wide_found && col - extent.first_col >= BOARD_COLS) {
                wide.place = level_line(level, block.first_line + row, col + 1);
                wide_found = true;
            }
            if (!tall_found && row - extent.first_row >= BOARD_ROWS) {
                tall.place = level_line(level, block.first_line + row, col + 1);
                tall_found = true;
            }
        };
        scan_row(line, cell, [](int, char) {});
    });
    for (Fault* fault : {wide_found ? &wide : nullptr, tall_found ? &tall : nullptr}) {
        if (fault != nullptr) {
            add_fault(level.faults, [&] { return std::move(*fault); });
        }
    }
}

void place(Board& board, int row, int col, const Contents& contents) {
    board.code[row][col] = stored_code(contents);
    board.target_below[row][col] = contents.target && (contents.box || contents.man);
}

// Places the drawing so that its bounding box is centred; an odd spare cell goes to the right
// or to the bottom.
void centre_on_board(const std::string& text, const Block& block, const Extent& extent,
                     SourceLevel& level) {
    level.top = (BOARD_ROWS - (extent.last_row - extent.first_row + 1)) / 2;
    level.left = (BOARD_COLS - (extent.last_col - extent.first_col + 1)) / 2;
    for_each_row(text, block, [&](int row, std::string_view line) {
        scan_row(
            line,
            [&](int col, const Contents& contents) {
                place(level.board, level.top + row - extent.first_row,
                      level.left + col - extent.first_col, contents);
            },
            [](int, char) {});
    });
}

// Reads the block into the level, which is made anew: its unknown characters and its size first,
// then, when it fits, its cells onto the board. The drawing's rows are read again for each step,
// so that no level keeps more than its board.
void read_level(const Collection& collection, int number, Block& block, SourceLevel& level) {
    level.file = collection.name;
    level.number = number;
    level.title = std::move(block.title);
    level.board = Board{};
    level.faults = FaultList{};
    Extent extent;
    for_each_row(collection.text, block, [&](int row, std::string_view line) {
        scan_row(
            line,
            [&](int col, const Contents&) {
                extent.first_col = std::min(extent.first_col, col);
                extent.last_col = std::max(extent.last_col, col);
                extent.last_row = row;
            },
            [&](int column, char c) {
                add_fault(level.faults, [&] {
                    return character_fault(level_line(level, block.first_line + row, column), c);
                });
            });
    });
    level.first_line = block.first_line + extent.first_row;
    level.first_column = extent.first_col + 1;
    level.last_line = block.first_line + extent.last_row;
    level.last_column = extent.last_col + 1;
    check_extent(collection.text, block, extent, level);
    if (!any(level.faults)) {
        centre_on_board(collection.text, block, extent, level);
    }
}

}  // namespace

Place level_place(const SourceLevel& level) {
    if (level.form == Form::kGameFile) {
        Place place;
        place.file = level.file;
        place.form = Form::kGameFile;
        place.level = level.number;
        return place;
    }
    return level_line(level, level.first_line, level.first_column);
}

Place cell_place(const SourceLevel& level, int row, int col) {
    Place place = level_place(level);
    const int line = level.first_line + row - level.top;
    const int column = level.first_column + col - level.left;
    const bool drawn = row >= level.top && col >= level.left && line <= level.last_line &&
                       column <= level.last_column;
    if (level.form == Form::kSource && drawn) {
        place.line = line;
        place.column = column;
    } else {
        place.row = row;
        place.col = col;
    }
    return place;
}

Drawing read_drawing(const std::string& name, const std::vector<std::string>& rows,
                     int first_line) {
    Drawing drawing;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        scan_row(
            rows[r],
            [&](int col, const Contents& contents) {
                drawing.cells.push_back({row, col, contents});
            },
            [&](int column, char c) {
                add_fault(drawing.faults, [&] {
                    return character_fault(file_place(name, first_line + row, column), c);
                });
            });
    }
    return drawing;
}

Collection read_collection(const std::string& name, std::string text) {
    Collection collection;
    collection.name = name;
    collection.text = std::move(text);
    collection.titles_before = titles_before(collection.text);
    Cursor cursor;
    Block block;
    const auto on_tab = [&](int line, int column) {
        add_fault(collection.faults,
                  [&] { return character_fault(file_place(name, line, column), kTab); });
    };
    while (next_block(collection.text, collection.titles_before, cursor, block, on_tab)) {
        ++collection.count;
    }
    if (collection.count == 0) {
        add_fault(collection.faults,
                  [&] { return make_fault(file_place(name, 1, 1), FaultKind::kNoLevelDrawn); });
    }
    return collection;
}

void for_each_level(const Collection& collection, const std::function<bool(SourceLevel&)>& take) {
    Cursor cursor;
    Block block;
    SourceLevel level;
    for (int number = 1;
         next_block(collection.text, collection.titles_before, cursor, block, [](int, int) {});
         ++number) {
        read_level(collection, number, block, level);
        if (!take(level)) {
            return;
        }
    }
}

SourceLevel level_at(const Collection& collection, int number) {
    SourceLevel found;
    for_each_level(collection, [&](SourceLevel& level) {
        if (level.number < number) {
            return true;
        }
        found = std::move(level);
        return false;
    });
    return found;
}

Collection read_collection_file(const std::string& path) {
    std::string text;
    Fault fault;
    if (!read_whole_file(path, text, fault)) {
        Collection collection;
        collection.name = path;
        collection.faults.listed.push_back(std::move(fault));
        return collection;
    }
    return read_collection(path, std::move(text));
}

bool read_whole_file(const std::string& path, std::string& text, Fault& fault) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        fault =
            make_fault(file_place(path, 0, 0), FaultKind::kCannotOpen, 0, 0, std::strerror(errno));
        return false;
    }
    // Without the stream's own buffer: every read goes straight into the chunk, and from it into
    // the text.
    std::setvbuf(file, nullptr, _IONBF, 0);
    text.clear();
    // Room for the whole file at once, so that the text takes its size and no more.
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && status.st_size > 0) {
        text.reserve(static_cast<std::size_t>(status.st_size));
    }
    char chunk[kReadChunk];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, got);
    }
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    std::fclose(file);
    if (failed) {
        fault =
            make_fault(file_place(path, 0, 0), FaultKind::kCannotRead, 0, 0, std::strerror(reason));
        return false;
    }
    return true;
}

bool is_drawing(const std::string& text) {
    return text.find('#') != std::string::npos;
}

bool holds_drawing(const std::string& path) {
    std::string text;
    Fault fault;
    return read_whole_file(path, text, fault) && is_drawing(text);
}

}  // namespace levels

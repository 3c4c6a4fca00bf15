// Checks a level file in the game's format: its tokens, its level count and each level.
#include "check.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "analysis.h"
#include "source.h"

namespace levels {
namespace {

constexpr int kWholeLevel = -1;  // the row of a fault that concerns no one cell

Fault cell_fault(int cell, const std::string& message) {
    return {row_of(cell), col_of(cell), message, true};
}

bool on_edge(int cell) {
    const int row = row_of(cell);
    const int col = col_of(cell);
    return row == 0 || row == BOARD_ROWS - 1 || col == 0 || col == BOARD_COLS - 1;
}

void check_men(const CellList& men, std::vector<Fault>& faults) {
    if (men.count == 0) {
        faults.push_back({kWholeLevel, kWholeLevel, "no man", true});
    }
    for (int i = 1; i < men.count; ++i) {
        faults.push_back(cell_fault(men.cells[i], "another man: a level has exactly one"));
    }
}

// True for a cell on the edge of the bounds or outside them.
bool on_or_outside(const Bounds& bounds, int cell) {
    const int row = row_of(cell);
    const int col = col_of(cell);
    return row <= bounds.top || row >= bounds.bottom || col <= bounds.left || col >= bounds.right;
}

// The smallest rectangle holding every cell that is not floor: walls, men, boxes and targets.
Bounds census_bounds(const Census& census) {
    Bounds bounds;
    const auto take = [&](int cell) {
        bounds.top = std::min(bounds.top, row_of(cell));
        bounds.bottom = std::max(bounds.bottom, row_of(cell));
        bounds.left = std::min(bounds.left, col_of(cell));
        bounds.right = std::max(bounds.right, col_of(cell));
    };
    for (int cell = 0; cell < kCells; ++cell) {
        if (census.walls[cell]) {
            take(cell);
        }
    }
    for (const CellList* list : {&census.men, &census.boxes, &census.targets}) {
        std::for_each(begin(*list), end(*list), take);
    }
    return bounds;
}

// Walks from the man over every cell without a wall; an edge cell he can reach would let him
// step off the board. The place named is the nearest cell he reaches on the edge of the level's
// drawing, where he walks out of its walls: the walk meets the cells in order of distance, and
// no way out of the drawing misses its edge. The game's man is the last one in reading order.
void check_enclosure(const Census& census, int man, std::vector<Fault>& faults) {
    AreaWalk walk;
    area_from(census.walls, neighbours_of_cells(), man, walk);
    if (std::none_of(begin(walk.queue), end(walk.queue), on_edge)) {
        return;
    }
    const Bounds bounds = census_bounds(census);
    const int* out = std::find_if(begin(walk.queue), end(walk.queue),
                                  [&](int cell) { return on_or_outside(bounds, cell); });
    Fault fault = cell_fault(*out, "the walls do not enclose the man: he can walk out here");
    fault.blocks_solving = false;
    faults.push_back(fault);
}

void check_boxes(const Census& census, std::vector<Fault>& faults) {
    if (census.boxes.count > census.targets.count) {
        faults.push_back({kWholeLevel, kWholeLevel,
                          "more boxes (" + std::to_string(census.boxes.count) + ") than targets (" +
                              std::to_string(census.targets.count) + "): it can never be won",
                          true});
    }
    for (int box : census.boxes) {
        if (!census.live[box]) {
            faults.push_back(cell_fault(box, "this box can never be pushed onto a target"));
        }
    }
}

// Adds "boxes B, targets T, size WxH", the size that of the smallest rectangle holding every
// cell that is not floor; built in the one string, as check makes a summary of every level.
void append_summary(std::string& text, const Board& board, const Census& census) {
    const Bounds bounds = drawn_bounds(board);
    text += "boxes ";
    text += std::to_string(census.boxes.count);
    text += ", targets ";
    text += std::to_string(census.targets.count);
    text += ", size ";
    text += std::to_string(std::max(0, bounds.right - bounds.left + 1));
    text += 'x';
    text += std::to_string(std::max(0, bounds.bottom - bounds.top + 1));
}

// The faults of the file as a whole: a last level cut short, and the number of levels.
std::vector<std::string> file_faults(const std::string& path, const GameFile& file) {
    std::vector<std::string> faults;
    const int count = static_cast<int>(file.levels.size());
    if (file.leftover_cells > 0) {
        faults.push_back(level_prefix(path, count + 1) + ": only " +
                         std::to_string(file.leftover_cells) + " of " + std::to_string(kCells) +
                         " cells");
    }
    if (count < NUMAR_NIVELURI) {
        faults.push_back(path + ": " + counted(count, "complete level") + ", the game reads " +
                         std::to_string(NUMAR_NIVELURI));
    }
    return faults;
}

void add_fault(FaultList& faults, std::string fault) {
    list_error(faults.listed, faults.unlisted, [&] { return std::move(fault); });
}

// Adds the errors of a list that kept some of them only.
void add_faults(FaultList& faults, std::vector<std::string>& errors, long unlisted) {
    for (std::string& error : errors) {
        add_fault(faults, std::move(error));
    }
    faults.unlisted += unlisted;
}

bool any(const FaultList& faults) {
    return !faults.listed.empty() || faults.unlisted > 0;
}

// Reports the faults and returns 1, or prints the summaries and returns 0.
int report(const std::string& path, const FaultList& faults, const std::string& summaries,
           std::ostream& out, std::ostream& err) {
    if (print_listed(faults.listed, faults.unlisted, path, err)) {
        return 1;
    }
    out << summaries;
    return 0;
}

// A collection has no count of levels to keep; each level is checked once it reads cleanly. Its
// messages are moved out of it, and the summaries, printed only when there is no fault, are made
// only until the first.
int check_collection(Collection collection, std::ostream& out, std::ostream& err) {
    FaultList faults;
    add_faults(faults, collection.errors, collection.unlisted);
    std::string summaries;  // one line a level, in one string: a level's line is all check keeps
    for_each_level(collection, [&](SourceLevel& level) {
        if (!level.errors.empty()) {
            add_faults(faults, level.errors, level.unlisted);
            return true;
        }
        const Census census = census_of(level.board);
        for (const Fault& fault : level_faults(census)) {
            add_fault(faults, fault_message(level, fault));
        }
        if (!any(faults)) {
            std::string text;
            append_summary(text, level.board, census);
            summaries += level_message(level, level.first_line, level.first_column, text);
            summaries += '\n';
        }
        return true;
    });
    return report(collection.name, faults, summaries, out, err);
}

}  // namespace

std::string fault_line(const std::string& path, int level, const Fault& fault) {
    const std::string prefix = fault.row == kWholeLevel
                                   ? level_prefix(path, level)
                                   : cell_prefix(path, level, fault.row, fault.col);
    return prefix + ": " + fault.message;
}

std::string fault_message(const SourceLevel& level, const Fault& fault) {
    if (fault.row == kWholeLevel) {
        return level_message(level, level.first_line, level.first_column, fault.message);
    }
    return cell_message(level, fault.row, fault.col, fault.message);
}

std::vector<Fault> level_faults(const Board& board) {
    return level_faults(census_of(board));
}

std::vector<Fault> level_faults(const Census& census) {
    std::vector<Fault> faults;
    check_men(census.men, faults);
    if (census.men.count > 0) {
        check_enclosure(census, last_cell(census.men), faults);
    }
    check_boxes(census, faults);
    return faults;
}

int check(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string text;
    std::string error;
    if (!read_whole_file(path, text, error)) {
        err << error << "\n";
        return 1;
    }
    // Read once, then as what it holds.
    if (is_drawing(text)) {
        return check_collection(read_collection(path, std::move(text)), out, err);
    }
    return check_game_file(path, read_game(path, text), out, err);
}

FaultList game_file_faults(const std::string& path, GameFile& file, std::string& summaries) {
    // As for a collection: the messages moved out, the summaries made only until the first fault.
    FaultList faults;
    add_faults(faults, file.errors, file.unlisted);
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        if (!file.readable[i]) {
            continue;
        }
        const Census census = census_of(file.levels[i]);
        for (const Fault& fault : level_faults(census)) {
            add_fault(faults, fault_line(path, level, fault));
        }
        if (!any(faults)) {
            std::string line = level_prefix(path, level);
            line += ": ";
            append_summary(line, file.levels[i], census);
            summaries += line;
            summaries += '\n';
        }
    }
    for (std::string& fault : file_faults(path, file)) {
        add_fault(faults, std::move(fault));
    }
    return faults;
}

int check_game_file(const std::string& path, GameFile file, std::ostream& out, std::ostream& err) {
    std::string summaries;
    const FaultList faults = game_file_faults(path, file, summaries);
    if (report(path, faults, summaries, out, err) != 0) {
        return 1;
    }
    if (file.levels.size() > static_cast<std::size_t>(NUMAR_NIVELURI)) {
        err << path << ": warning: " << file.levels.size()
            << " levels, the game reads only the first " << NUMAR_NIVELURI << "\n";
    }
    return 0;
}

}  // namespace levels
